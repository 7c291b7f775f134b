#pragma once
// The free hunt's objective, without a clock: complete once no active object tagged "Enemy" or "aunti" is
// left. Then the mission-complete picture shows over the hunt with three buttons: the first level (style
// 14), the main menu (10) and the same hunt again (11). The rig goes off; `cam`, when the scene has one,
// comes on where the rig's camera last looked.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "shared/screen_frame.h"
#include "shared/shared_state.h"

namespace game {

class mission : public tg::Behaviour, public missionShared {
public:
    std::vector<tg::Ref<tg::GameObject>> enimies, aunti;  // found by tag in every frame
    int enimiesleft = 0;
    bool enemykill = false;
    tg::Asset<tg::Texture> missioncomplete;
    tg::Ref<tg::GameObject> player;
    tg::Ref<tg::GameObject> cam;     // scene camera behind the complete screen (off while hunting), or none
    tg::Asset<tg::GUISkin> guiSkin;  // custom styles 10, 11, 14

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Where the complete screen's board and buttons are laid out (drawn at kBoardDepth); the hunts' next
    // button sits on the same board.
    static ScreenFrame Board(const tg::Engine& engine);

private:
    void Count();
    void ShowSceneBehind();  // cam on, at the rig's last view
};

}  // namespace game
