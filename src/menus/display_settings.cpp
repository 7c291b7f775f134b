/*
 * Two buttons that step through fixed choices, with the store as their only state. Each draw reads
 * the stored value, shows it as text and, on a press, writes the value that follows, so the new
 * text appears at the next draw.
 */
#include "menus/display_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menus/menu_screen.h"
#include "platform/app/frame_cap.h"
#include "platform/gui/gui.h"
#include "platform/render/render_scale.h"

namespace game::menus {

int StoredFrameRateCap(const tg::Store& store) {
    return tg::ParseFrameRateCap(store.GetString(tg::kFrameRateCapKey)).value_or(-1);
}

// An unlisted cap such as 45 also goes to 30. The cycle never yields -1, so once a button press
// has written a cap, further presses do not return to the display's rate.
int NextFrameRateCap(int cap) {
    switch (cap) {
        case 30: return 60;
        case 60: return 0;
        default: return 30;
    }
}

std::string FrameRateCapText(int cap) {
    if (cap < 0) return "FRAME RATE: DISPLAY";
    if (cap == 0) return "FRAME RATE: NO CAP";
    return "FRAME RATE: " + std::to_string(cap);
}

float StoredRenderScale(const tg::Store& store) {
    return tg::ChosenRenderScale(0.0f, &store);  // the renderer's own reading of the key
}

float NextRenderScale(float scale) {
    // Relies on kRenderScales running from large to small. The 0.001 margin keeps a parsed 0.85
    // that differs in its last bits from choosing 0.85 again; a scale of 0.9 steps to 0.85.
    for (float s : kRenderScales)
        if (s < scale - 0.001f) return s;
    return kRenderScales[0];
}

std::string RenderScaleText(float scale) {
    return "RENDER SCALE: " + std::to_string(static_cast<int>(std::lround(scale * 100))) + "%";
}

// Two decimals are enough to write each entry of kRenderScales exactly as listed.
std::string RenderScaleValue(float scale) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(scale));
    return buf;
}

bool DrawDisplaySettings(const tg::Behaviour& b, tg::Store& store, int panelStyle, int buttonStyle) {
    tg::GUI::Box(ScreenRect(b, 0.735f, 0.12f, 0.25f, 0.56f), "", panelStyle);
    bool pressed = false;
    const int cap = StoredFrameRateCap(store);
    if (tg::GUI::Button(ScreenRect(b, 0.75f, 0.27f, 0.22f, 0.16f), FrameRateCapText(cap), buttonStyle)) {
        const int next = NextFrameRateCap(cap);
        store.SetString(tg::kFrameRateCapKey, std::to_string(next));
        pressed = true;
    }
    const float scale = StoredRenderScale(store);
    if (tg::GUI::Button(ScreenRect(b, 0.75f, 0.47f, 0.22f, 0.16f), RenderScaleText(scale), buttonStyle)) {
        store.SetString(tg::kRenderScaleKey, RenderScaleValue(NextRenderScale(scale)));
        pressed = true;
    }
    return pressed;
}

}  // namespace game::menus
