#include "platform/render/gui_bands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture.h"

namespace tg {

bool RowsOfOneColour(const Texture& t) {
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return false;
    for (int y = 0; y < t.height; ++y) {
        const uint8_t* row = &t.pixels[static_cast<size_t>(y) * t.width * 4];
        for (int x = 1; x < t.width; ++x)
            if (std::memcmp(row, row + x * 4, 4) != 0) return false;
    }
    return true;
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

Color Row(const Texture& t, int y) {
    y = t.repeat ? ((y % t.height) + t.height) % t.height : std::clamp(y, 0, t.height - 1);
    const uint8_t* p = &t.pixels[static_cast<size_t>(y) * t.width * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// What smooth sampling gives at picture height `v` (0 at the top): the two nearest rows, blended.
Color At(const Texture& t, float v) {
    const float f = v * t.height - 0.5f;
    const int y = static_cast<int>(std::floor(f));
    return Color::Lerp(Row(t, y), Row(t, y + 1), f - y);
}
}  // namespace

bool AppendGradientBands(const GuiQuad& q, const Texture& t, float scale, std::vector<float>& out) {
    const Vector2* c = q.corners;
    const Vector2* uv = q.uv;
    const bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
    const bool straight = Near(uv[0].y, uv[1].y) && Near(uv[3].y, uv[2].y);
    const float v0 = uv[0].y, v1 = uv[3].y, height = std::fabs(c[3].y - c[0].y);
    if (!t.smooth || !upright || !straight || Near(v0, v1) || height < std::fabs(v1 - v0) * t.height) return false;
    // Band edges: the quad's ends and every texel-row centre between them.
    std::vector<float> vs{v0, v1};
    const float lo = std::min(v0, v1), hi = std::max(v0, v1);
    for (int k = static_cast<int>(std::floor(lo * t.height - 0.5f)); k <= static_cast<int>(std::ceil(hi * t.height)); ++k) {
        const float centre = (k + 0.5f) / t.height;
        if (centre > lo && centre < hi) vs.push_back(centre);
    }
    std::sort(vs.begin(), vs.end());
    if (v1 < v0) std::reverse(vs.begin(), vs.end());
    const float x0 = c[0].x * scale, x1 = c[1].x * scale;
    auto vertex = [&](float x, float v) {
        const float y = (c[0].y + (c[3].y - c[0].y) * (v - v0) / (v1 - v0)) * scale;
        const Color k = At(t, v);
        out.insert(out.end(), {x, y, 0.0f, 0.0f, k.r * q.color.r, k.g * q.color.g, k.b * q.color.b, k.a * q.color.a});
    };
    for (size_t i = 0; i + 1 < vs.size(); ++i) {
        const float a = vs[i], b = vs[i + 1];
        vertex(x0, a), vertex(x1, a), vertex(x1, b);
        vertex(x0, a), vertex(x1, b), vertex(x0, b);
    }
    return true;
}

}  // namespace tg
