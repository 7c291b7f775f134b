#pragma once
// Rectangles for boards, their buttons and the HUD's frames, laid out on a 16:9 frame as high as the
// screen. Widths follow the screen height as heights do, so a picture made at the shape of its rect keeps
// that shape on a 4:3, 16:9 or 20:9 screen (round stays round, baked words are not stretched). On a 16:9
// screen the frame is the screen and every rect is the plain fraction of W and H.
//
// The frame sits against the screen's left edge, its middle or its right edge, as what is drawn belongs
// to that edge or to the middle. On a screen narrower than 16:9 the frame is wider than the screen:
// `Showing` moves it just enough to bring one group (a board and its buttons) fully onto the screen, so
// the group moves as one and every button stays reachable. Any phase.
#include "platform/core/math.h"

namespace game {

// GUI depth of boards and their buttons (pause dialogs, end screens): above the HUD's frames at depth 0.
constexpr int kBoardDepth = -1;

enum class ScreenAnchor { Left, Middle, Right };

class ScreenFrame {
public:
    ScreenFrame(float screenWidth, float screenHeight, ScreenAnchor anchor = ScreenAnchor::Middle);

    float width() const { return width_; }    // 16/9 of the screen height
    float height() const { return height_; }  // the screen height
    // Screen x of `fx` (a fraction of the frame's width).
    float X(float fx) const { return left_ + fx * width_; }
    // x, y, w, h as fractions of the frame's width and height.
    tg::Rect Frac(float x, float y, float w, float h) const;
    // Placed at fractions (x, y), sized in pixels (sizes written from the height, like 0.11 H x 2.33).
    tg::Rect At(float x, float y, float widthPx, float heightPx) const;
    // The same frame moved sideways as little as needed to bring [x, x + w] (fractions of its width) onto
    // the screen; a span wider than the screen keeps its left edge on it.
    ScreenFrame Showing(float x, float w) const;

private:
    float screenWidth_, width_, height_, left_;
};

}  // namespace game
