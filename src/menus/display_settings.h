#pragma once
// The settings panel's display controls: the frame-rate cap ("FrameRateCap": "30", "60" or "0" for no
// cap; unset follows the display) and the render scale ("RenderScale": a decimal from 0.5 to 1.0, the
// share of the screen's pixels the 3D view is drawn at, upscaled; unset is 1.0). Each button steps to the
// next choice and writes the key at once; the window reads the cap the next frame.
#include <string>

#include "platform/core/component.h"
#include "platform/store/store.h"

namespace game::menus {

// The stored cap: 30, 60, 0 (no cap), or -1 when unset or unreadable (the display's own rate).
int StoredFrameRateCap(const tg::Store& store);
// The next choice after `cap`: display (-1) -> 30 -> 60 -> no cap -> 30.
int NextFrameRateCap(int cap);
std::string FrameRateCapText(int cap);  // "FRAME RATE: 30" ... "FRAME RATE: NO CAP"

inline constexpr float kRenderScales[] = {1.0f, 0.85f, 0.7f, 0.5f};
// The stored scale as the renderer reads it: clamped to [0.5, 1]; 1 when unset or not a number.
float StoredRenderScale(const tg::Store& store);
// The next of kRenderScales below `scale` (1 after the smallest).
float NextRenderScale(float scale);
std::string RenderScaleText(float scale);  // "RENDER SCALE: 85%"
std::string RenderScaleValue(float scale); // what is stored: "0.85"

// Draws the display panel with its two buttons in `panelStyle` / `buttonStyle` of the current skin (rect
// fractions of the screen) and writes the keys when pressed. Returns true when a button was pressed.
bool DrawDisplaySettings(const tg::Behaviour& b, tg::Store& store, int panelStyle, int buttonStyle);

}  // namespace game::menus
