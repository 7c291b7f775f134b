/*
 * Settles which render scale applies and turns it into a picture size. ChosenRenderScale takes the
 * command line first, then the stored text, then a stored whole number, and every result passes
 * through ClampRenderScale.
 */
#include "platform/render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/store/store.h"

namespace tg {

float ClampRenderScale(float scale) {
    // NaN would pass through std::clamp unchanged.
    if (!std::isfinite(scale)) return 1.0f;
    return std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

std::optional<float> ParseRenderScale(std::string_view text) {
    const std::string s(text);
    // std::stof skips leading whitespace, so it is refused here.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return std::nullopt;
    try {
        size_t used = 0;
        const float v = std::stof(s, &used);
        // Trailing characters, as in "0.75x", make the whole text invalid.
        if (used != s.size() || !std::isfinite(v)) return std::nullopt;
        return ClampRenderScale(v);
    } catch (...) {
        return std::nullopt;
    }
}

float ChosenRenderScale(float commandLine, const Store* store) {
    if (commandLine > 0.0f) return ClampRenderScale(commandLine);
    if (!store) return 1.0f;
    const std::string text = store->GetString(kRenderScaleKey);
    // Unreadable text gives 1 without trying the whole number.
    if (!text.empty()) return ParseRenderScale(text).value_or(1.0f);
    // GetInt is 0 for a missing key (and 0 is no scale anyone chose).
    const int whole = store->GetInt(kRenderScaleKey);
    return whole != 0 ? ClampRenderScale(static_cast<float>(whole)) : 1.0f;
}

PixelSize ScaledSize(int width, int height, float scale) {
    scale = ClampRenderScale(scale);
    // For example, 1366 at 0.75 is 1024.5 and rounds to 1025.
    auto side = [scale](int n) { return std::max(1, static_cast<int>(std::lround(n * static_cast<double>(scale)))); };
    return {side(width), side(height)};
}

}  // namespace tg
