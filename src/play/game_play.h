#pragma once
// The in-level play controller, on the player's object: the top bar with the pause button, the pause
// dialog (resume, restart, main menu) that freezes the time scale and switches the rig off, the health bar
// and the health-out screen, and the best play score ("bestscore"). Its class-wide flags are GamePlayShared.
//
// Health: the message "PlayerDamage" (a charging animal's strike) lowers `playerHealth` by the amount it
// carries; below 10 the health-out screen shows with restart and menu.
// Keys: Escape pauses while the top bar shows and the score display's panel does not; R resumes while the
// dialog shows.
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "shared/shared_state.h"

namespace game {

class GamePlay : public tg::Behaviour, public GamePlayShared {
public:
    int bestScore = 0;
    float SW = 0, SH = 0;               // screen size when created: the pause button and the menu button
    tg::Asset<tg::GUISkin> guiSkin;     // custom styles 0, 1, 4, 5, 6
    tg::Asset<tg::Texture> texPause, clockBG, clockFG, gamePause;
    float currentHealth = 1000.0f;      // last health that was not exactly 1000
    float btnHealthX = 0, btnHealthY = 0, btnHealthWidth = 0, btnHealthHeight = 0;
    float newBarWidth = 0;
    tg::Ref<tg::Behaviour> fpsController, fpsInputController, gunHandle;  // switched off while paused
    tg::Ref<tg::Behaviour> gunHanddle;  // the weapon holder on this object (kept, not used)
    bool isDeathAds = true;
    float right_come = 0.2f;            // health-out panel offset, fraction of W
    tg::Asset<tg::Texture> mission, mission_complete;  // health-out backdrop and panel

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Awake() override;
    void Start() override;
    void OnGUI() override;

    void PlayerDamage(float damage);

private:
    float W() const { return static_cast<float>(ScreenWidth()); }
    float H() const { return static_cast<float>(ScreenHeight()); }
    void DrawTopBar();
    void Pause();
    void DrawPauseDialog();
    void Resume();
    void Restart();
    void Menu();
    void UpdateBestScore();
    void HealthOut();
    void SwitchRig(bool on);
    void FreeCursor();
    float ChosenVolume() const;  // 0 when "SoundOn" is "False", else 1
};

}  // namespace game
