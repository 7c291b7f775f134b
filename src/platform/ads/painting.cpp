/*
 * Turns shapes into per-pixel coverage and paints it into a Mask or a Canvas. A Shape is an inside
 * test plus a box; Cover walks the box clipped to the target, samples the test and hands each
 * touched pixel to a sink, which keeps the larger coverage in a Mask and blends a colour in a
 * Canvas. A new kind of shape needs a box that encloses it fully, since pixels beyond the box are
 * not visited.
 */
#include "platform/ads/painting.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace tg {
namespace {

constexpr int kSamples = 4;  // per axis

bool InsidePolygon(const Polygon& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Casts a ray towards larger x and flips at each edge it crosses. For a square from 0 to 4
        // and the point (1, 2), only the edge at x = 4 lies to the right: one flip, inside. The
        // one-sided y test counts a shared corner once and skips level edges, which also keeps the
        // divisor from being zero.
        const Point& a = p[i];
        const Point& b = p[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // A zero-length segment falls back to the distance from a, so such a stroke paints a round
    // dot.
    const float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Calls sink(x, y, coverage) for every pixel of a w x h canvas the shape touches.
template <class Sink> void Cover(const Shape& s, int w, int h, Sink sink) {
    // Polygons of fewer than three points and ellipses without a positive radius arrive with no
    // test and paint nothing.
    if (!s.inside) return;
    const int xa = std::max(0, static_cast<int>(std::floor(s.x0))), xb = std::min(w - 1, static_cast<int>(std::ceil(s.x1)));
    const int ya = std::max(0, static_cast<int>(std::floor(s.y0))), yb = std::min(h - 1, static_cast<int>(std::ceil(s.y1)));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // Corners that agree mark a pixel wholly in or out (features are never thinner than a pixel);
            // only edge pixels take the full 4 x 4 samples.
            const int corners = s.inside(x + 0.0f, y + 0.0f) + s.inside(x + 1.0f, y + 0.0f) + s.inside(x + 0.0f, y + 1.0f) +
                                s.inside(x + 1.0f, y + 1.0f) + s.inside(x + 0.5f, y + 0.5f);
            if (corners == 0) continue;
            if (corners == 5) {
                sink(x, y, 1.0f);
                continue;
            }
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 on each axis; an upright edge at 0.5
            // catches 8 of 16 and gives 0.5.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += s.inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
            if (hits) sink(x, y, static_cast<float>(hits) / (kSamples * kSamples));
        }
}

}  // namespace

Shape Shape::Of(const tg::Polygon& p) {
    if (p.size() < 3) return {0, 0, 0, 0, nullptr};
    Shape s{p[0].x, p[0].y, p[0].x, p[0].y, nullptr};
    for (const Point& q : p) {
        s.x0 = std::min(s.x0, q.x), s.x1 = std::max(s.x1, q.x), s.y0 = std::min(s.y0, q.y), s.y1 = std::max(s.y1, q.y);
    }
    // Captured by value, so the shape can outlive the caller's points.
    s.inside = [p](float x, float y) { return InsidePolygon(p, x, y); };
    return s;
}

Shape Shape::Ellipse(Point c, float rx, float ry, float degrees) {
    if (rx <= 0 || ry <= 0) return {0, 0, 0, 0, nullptr};
    // The box uses the larger radius both ways, so it holds the ellipse at any angle.
    const float r = std::max(rx, ry), a = degrees * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
    return {c.x - r, c.y - r, c.x + r, c.y + r, [=](float x, float y) {
                const float dx = x - c.x, dy = y - c.y;
                // Turns the offset back into the ellipse's own axes; with y down, positive degrees
                // turn it clockwise on screen.
                const float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
                return u * u + v * v <= 1.0f;
            }};
}

Shape Shape::Stroke(Point a, Point b, float width) {
    const float h = width * 0.5f;
    return {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
            [=](float x, float y) { return SegmentDistance(x, y, a, b) <= h; }};
}

Mask::Mask(int width, int height) : w_(width), h_(height), cover_(static_cast<size_t>(width) * height, 0.0f) {}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0.0f;
    return cover_[static_cast<size_t>(y) * w_ + x];
}

void Mask::Add(const Shape& s) {
    Cover(s, w_, h_, [this](int x, int y, float k) {
        float& c = cover_[static_cast<size_t>(y) * w_ + x];
        // Maximum, not sum: two overlapping edges of 0.5 stay 0.5, while two opaque Blends at 0.5
        // build up to 0.75.
        c = std::max(c, k);
    });
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}

Color Canvas::at(int x, int y) const {
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::Set(int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // An alpha of 0.5 at coverage 0.5 moves the pixel a quarter of the way to c; the result is
    // opaque whatever was there.
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Color& d = px_[static_cast<size_t>(y) * w_ + x];
    d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1.0f};
}

void Canvas::Paint(const Shape& s, Color c) {
    Cover(s, w_, h_, [&](int x, int y, float k) { Blend(x, y, c, k); });
}

std::shared_ptr<Texture> Canvas::ToTexture(const std::string& name) const {
    auto t = std::make_shared<Texture>();
    t->width = w_;
    t->height = h_;
    t->repeat = false;
    t->name = name;
    t->pixels.resize(static_cast<size_t>(w_) * h_ * 4);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) t->SetPixel(x, y, at(x, y));
    return t;
}

}  // namespace tg
