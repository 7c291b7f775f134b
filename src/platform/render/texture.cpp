/*
 * Reads and writes single RGBA8 pixels as float colours: reads clamp to the nearest edge pixel,
 * writes outside the texture are dropped.
 */
#include "platform/render/texture.h"

#include <algorithm>

namespace tg {

Color Texture::GetPixel(int x, int y) const {
    if (width <= 0 || height <= 0) return Color::clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    // Adding 0.5 rounds to nearest rather than down: 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p[0] = b(c.r);
    p[1] = b(c.g);
    p[2] = b(c.b);
    p[3] = b(c.a);
    dirty = true;
}

}  // namespace tg
