#pragma once
// animm: the intro scene's controller. After 15 s of game time it loads scene 2; its skip button (custom
// style 45 of `guiSkin`) loads scene 3 at once. `caption` (a picture with the title and the goal) is drawn
// over the upper screen, so the intro is never an empty view.
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class animm : public tg::Behaviour {
public:
    tg::Asset<tg::GUISkin> guiSkin;
    tg::Asset<tg::Texture> caption;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;
    void OnGUI() override;

    void badl();
};

}  // namespace game
