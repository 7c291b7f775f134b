/*
 * Draws a fixed crosshair image, and nothing while no image is set.
 */
#include "player/crosshair.h"

#include "platform/gui/gui.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(Crosshair, "Crosshair");

void Crosshair::fields(tg::Fields& f) { f("CrosshairImg", CrosshairImg); }

void Crosshair::OnGUI() {
    if (!CrosshairImg) return;
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    const float w = static_cast<float>(CrosshairImg->width), h = static_cast<float>(CrosshairImg->height);
    tg::GUI::color = tg::Color(1.0f, 1.0f, 1.0f, 0.8f);
    // Half the image size is taken off the screen centre: 64 by 64 on 1920 by 1080 starts at 928,
    // 508.
    tg::GUI::DrawTexture({W / 2 - w / 2, H / 2 - h / 2, w, h}, CrosshairImg.get());
    // The tint is shared GUI state and would colour later drawing.
    tg::GUI::color = tg::Color::white();
}

}  // namespace game
