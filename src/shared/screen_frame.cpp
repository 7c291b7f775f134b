/*
 * The constructor fixes the frame's size and left edge; the rectangle methods only scale and shift
 * by them, and Showing returns a moved copy, leaving the original as it was.
 */
#include "shared/screen_frame.h"

#include <algorithm>

namespace game {

ScreenFrame::ScreenFrame(float screenWidth, float screenHeight, ScreenAnchor anchor)
    : screenWidth_(screenWidth), width_(screenHeight * 16.0f / 9.0f), height_(screenHeight) {
    // Multiplied before the division: 720 and 1080 high screens then get exactly 1280 and 1920.
    const float spare = screenWidth - width_;
    // On a narrower screen spare is negative: 960 x 720 gives 960 - 1280 = -320, so Middle starts
    // at -160 and Right at -320.
    left_ = anchor == ScreenAnchor::Left ? 0.0f : anchor == ScreenAnchor::Middle ? spare * 0.5f : spare;
}

tg::Rect ScreenFrame::Frac(float x, float y, float w, float h) const {
    return {X(x), y * height_, w * width_, h * height_};
}

tg::Rect ScreenFrame::At(float x, float y, float widthPx, float heightPx) const {
    return {X(x), y * height_, widthPx, heightPx};
}

ScreenFrame ScreenFrame::Showing(float x, float w) const {
    ScreenFrame moved = *this;
    const float right = X(x + w);
    if (right > screenWidth_) moved.left_ -= right - screenWidth_;
    // Comes after the right-edge shift so that the left edge wins when both cannot fit.
    if (moved.X(x) < 0.0f) moved.left_ -= moved.X(x);
    return moved;
}

}  // namespace game
