#pragma once
// animm: the intro scene's controller. After 15 s of game time it loads scene 2; its skip button (custom
// style 45 of `guiSkin`) loads scene 3 at once.
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class animm : public tg::Behaviour {
public:
    tg::Asset<tg::GUISkin> guiSkin;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;
    void OnGUI() override;

    void badl();
};

}  // namespace game
