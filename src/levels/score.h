#pragma once
// The in-level score display: the money (`score`, saved as "Sscore" and carried from level to level), the
// hit count, and the score display's own pause panel (`isPausee`), which the level clocks, the input and the
// animals test. Opens the second and third gun once enough money is saved.
//
// Pause: the button (style 31) or Escape when the scene has no play controller (the play controller's
// panel takes Escape where there is one). On the panel: restart (10) and resume (30) both answer R, menu (9)
// answers M; keys act only while this panel is the one that shows.
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "shared/shared_state.h"

namespace game {

class Score : public tg::Behaviour, public ScoreShared {
public:
    tg::Asset<tg::Texture> pas;     // pause panel
    tg::Asset<tg::Texture> scoree;  // score frame
    tg::Asset<tg::Texture> kill;    // hit-count frame
    tg::Asset<tg::GUISkin> guiSkin; // custom styles 9, 10, 15, 30, 31
    int bestScore = 0;              // not used

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;
    void OnGUI() override;

    void Slow();

private:
    float W() const { return static_cast<float>(ScreenWidth()); }
    float H() const { return static_cast<float>(ScreenHeight()); }
    void Pause();
    void DrawPlaying();
    void SaveMoney();
    void DrawPanel();
    void MarkRestart();  // levelRestart of the controller this scene holds by the build order
    void Reload();
};

}  // namespace game
