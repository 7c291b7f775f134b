#pragma once
// Places a second camera's picture (a top-down minimap) in a square at the top-left of the screen: its side
// is minimapSize tenths of the screen width, offsetX from the left and offsetY from the top. In the GUI pass
// it draws that camera there once more with the effect overlay as the camera's `overlay` (kept in the
// camera's picture between its refreshes), then the frame over it.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
}

namespace game {

class MinimapAdjustSize : public tg::Behaviour {
public:
    float minimapSize = 2.0f;  // side, in units of adjustSize
    float offsetX = 10.0f;     // pixels from the left edge
    float offsetY = 10.0f;     // pixels from the top edge
    // With a value above 0 the offsets are pixels of a screen that high, scaled by screen height / it, so
    // the square keeps clear of HUD frames sized from the height (the side stays a share of the width).
    float designHeight = 0.0f;
    float adjustSize = 0.0f;   // a tenth of the screen width, whole pixels; recomputed each frame
    tg::Asset<tg::Texture> borderTexture;
    tg::Asset<tg::Texture> effectTexture;
    tg::Ref<tg::Camera> minimapCamera;

    void fields(tg::Fields& f) override;
    void Update() override;
    void OnGUI() override;

    float side() const { return minimapSize * adjustSize; }
    tg::Vector2 offset() const;  // offsetX, offsetY in screen pixels

private:
    bool reported_ = false;
};

}  // namespace game
