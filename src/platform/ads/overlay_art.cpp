/*
 * Draws two square pictures pixel by pixel, turning the distance from each pixel's centre to a
 * disc or line into soft coverage, which becomes alpha or a colour mix.
 */
#include "platform/ads/overlay_art.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace tg {
namespace {

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // Divides by the squared length, so a and b must differ. Clamping t to the segment gives the
    // line round ends.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Coverage of an edge at signed distance d (negative inside), one pixel soft.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

std::shared_ptr<Texture> Blank(int size, const char* name) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->pixels.assign(static_cast<size_t>(size) * size * 4, 0);
    t->repeat = false;
    t->name = name;
    return t;
}

}  // namespace

std::shared_ptr<Texture> MakeCloseIcon(int size) {
    auto t = Blank(size, "ads close icon");
    const Color orange(1.0f, 0.42f, 0.08f, 1.0f), white = Color::white();
    // At size 64 the disc has centre 32 and radius 31; the cross reaches 12.8 from the centre on
    // each axis, with 3.52 of thickness either side of its lines.
    const float c = size * 0.5f, r = size * 0.5f - 1.0f, arm = size * 0.2f, half = size * 0.055f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float disc = Cover(std::hypot(px - c, py - c) - r);
            const float d = std::min(SegmentDistance(px, py, c - arm, c - arm, c + arm, c + arm),
                                     SegmentDistance(px, py, c - arm, c + arm, c + arm, c - arm));
            const float cross = Cover(d - half);
            Color col = Color::Lerp(orange, white, cross);
            // Only the disc sets alpha. Corner pixels keep their orange at alpha 0, so filtering
            // at the rim mixes in no dark fringe.
            col.a = disc;
            t->SetPixel(x, y, col);
        }
    return t;
}

std::shared_ptr<Texture> MakeRoundedPanel(int size) {
    auto t = Blank(size, "ads panel");
    const float c = size * 0.5f, r = size * 0.5f - 0.5f;
    // White everywhere with only alpha varying, so a tint colours the soft edge evenly.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, Color(1, 1, 1, Cover(std::hypot(x + 0.5f - c, y + 0.5f - c) - r)));
    return t;
}

}  // namespace tg
