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
        const Point& a = p[i];
        const Point& b = p[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

Mask::Mask(int width, int height) : w_(width), h_(height), cover_(static_cast<size_t>(width) * height, 0.0f) {}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0.0f;
    return cover_[static_cast<size_t>(y) * w_ + x];
}

template <class Inside> void Mask::Cover(float x0, float y0, float x1, float y1, Inside inside) {
    const int xa = std::max(0, static_cast<int>(std::floor(x0))), xb = std::min(w_ - 1, static_cast<int>(std::ceil(x1)));
    const int ya = std::max(0, static_cast<int>(std::floor(y0))), yb = std::min(h_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
            if (!hits) continue;
            float& c = cover_[static_cast<size_t>(y) * w_ + x];
            c = std::max(c, static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void Mask::Polygon(const tg::Polygon& p) {
    if (p.size() < 3) return;
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    Cover(x0, y0, x1, y1, [&p](float x, float y) { return InsidePolygon(p, x, y); });
}

void Mask::Ellipse(Point c, float rx, float ry, float degrees) {
    if (rx <= 0 || ry <= 0) return;
    const float r = std::max(rx, ry), a = degrees * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
    Cover(c.x - r, c.y - r, c.x + r, c.y + r, [=](float x, float y) {
        const float dx = x - c.x, dy = y - c.y;
        const float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
        return u * u + v * v <= 1.0f;
    });
}

void Mask::Stroke(Point a, Point b, float width) {
    const float h = width * 0.5f;
    Cover(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
          [=](float x, float y) { return SegmentDistance(x, y, a, b) <= h; });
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
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Color& d = px_[static_cast<size_t>(y) * w_ + x];
    d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1.0f};
}

void Canvas::Fill(const Mask& m, Color c) {
    for (int y = 0; y < std::min(h_, m.height()); ++y)
        for (int x = 0; x < std::min(w_, m.width()); ++x)
            if (float k = m.at(x, y); k > 0) Blend(x, y, c, k);
}

void Canvas::Polygon(const tg::Polygon& p, Color c) {
    Mask m(w_, h_);
    m.Polygon(p);
    Fill(m, c);
}

void Canvas::Ellipse(Point c, float rx, float ry, Color col, float degrees) {
    Mask m(w_, h_);
    m.Ellipse(c, rx, ry, degrees);
    Fill(m, col);
}

void Canvas::Stroke(Point a, Point b, float width, Color c) {
    Mask m(w_, h_);
    m.Stroke(a, b, width);
    Fill(m, c);
}

std::shared_ptr<Texture> Canvas::ToTexture(const char* name) const {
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
