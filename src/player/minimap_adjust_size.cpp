/*
 * Keeps a camera's viewport and the frame drawn round it on the same square. Update works out
 * adjustSize and places the viewport; OnGUI takes the square from the same side() and offset(), so
 * the two line up once Update has run.
 */
#include "player/minimap_adjust_size.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(MinimapAdjustSize, "MinimapAdjustSize");

void MinimapAdjustSize::fields(tg::Fields& f) {
    f("minimapSize", minimapSize);
    f("offsetX", offsetX);
    f("offsetY", offsetY);
    f("designHeight", designHeight);
    f("adjustSize", adjustSize);
    f("borderTexture", borderTexture);
    f("effectTexture", effectTexture);
    f("minimapCamera", minimapCamera);
}

tg::Vector2 MinimapAdjustSize::offset() const {
    const float k = tg::DesignScale(ScreenHeight(), designHeight);
    return {offsetX * k, offsetY * k};
}

void MinimapAdjustSize::Update() {
    if (!minimapCamera) {
        if (!reported_) tg::Log("MinimapAdjustSize on '" + name() + "': no minimap camera");
        reported_ = true;
        return;
    }
    // A screen 1366 wide gives 136, so minimapSize 2 makes a side of 272 pixels.
    adjustSize = std::floor(static_cast<float>(ScreenWidth()) / 10.0f);
    const float s = side();
    // Viewports count from the bottom-left corner; the square's top edge sits offsetY below the top.
    const tg::Vector2 o = offset();
    // On a screen 1080 high, side 384 and offset 10 put the bottom edge at 686.
    minimapCamera->SetPixelRect({o.x, static_cast<float>(ScreenHeight()) - s - o.y, s, s});
}

void MinimapAdjustSize::OnGUI() {
    // With no frame texture the overlay is not set either, since this returns before touching the
    // camera.
    if (!borderTexture) return;
    // The vignette goes over the camera's picture, kept with it between its refreshes.
    if (minimapCamera) {
        minimapCamera->overlay = effectTexture.ptr;
        minimapCamera->Render();
    }
    const tg::Vector2 o = offset();
    const tg::Rect square{o.x, o.y, side(), side()};
    tg::GUI::DrawTexture(square, borderTexture.get());
}

}  // namespace game
