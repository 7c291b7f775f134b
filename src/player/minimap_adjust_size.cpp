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
    f("adjustSize", adjustSize);
    f("borderTexture", borderTexture);
    f("effectTexture", effectTexture);
    f("minimapCamera", minimapCamera);
}

void MinimapAdjustSize::Update() {
    if (!minimapCamera) {
        if (!reported_) tg::Log("MinimapAdjustSize on '" + name() + "': no minimap camera");
        reported_ = true;
        return;
    }
    adjustSize = std::floor(static_cast<float>(ScreenWidth()) / 10.0f);
    const float s = side();
    // Viewports count from the bottom-left corner; the square's top edge sits offsetY below the top.
    minimapCamera->SetPixelRect({offsetX, static_cast<float>(ScreenHeight()) - s - offsetY, s, s});
}

void MinimapAdjustSize::OnGUI() {
    if (!borderTexture) return;
    // The vignette goes over the camera's picture, kept with it between its refreshes.
    if (minimapCamera) {
        minimapCamera->overlay = effectTexture.ptr;
        minimapCamera->Render();
    }
    const tg::Rect square{offsetX, offsetY, side(), side()};
    tg::GUI::DrawTexture(square, borderTexture.get());
}

}  // namespace game
