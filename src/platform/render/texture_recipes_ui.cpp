// Texture recipes for screens: "panel" (a rounded rectangle with an optional outline and a top-to-bottom
// tint, for 9-sliced backgrounds; "area" places it in part of the picture, so a wide button rect can show a
// smaller pill) and "icon" (simple vector symbols: lock, arrows, play, pause, coin, speaker,
// music note). Both are drawn with signed distances so edges stay soft at any size. Fields in
// docs/render.md.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

float Num(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Signed distance to a box of half size (hx, hy) with corner radius r, centred at the origin.
float RoundBox(float px, float py, float hx, float hy, float r) {
    float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float h = Mathf::Clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
    float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy);
}

float Circle(float px, float py, float cx, float cy, float r) {
    return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
}

// Triangle pointing right (+x), centred at the origin with half height h.
float TriangleRight(float px, float py, float h) {
    // Edges of the triangle (-h*0.8, -h), (-h*0.8, h), (h, 0) as half-planes.
    const float ax = -0.8f * h;
    float d1 = ax - px;
    auto edge = [&](float x0, float y0, float x1, float y1) {
        float ex = x1 - x0, ey = y1 - y0, len = std::sqrt(ex * ex + ey * ey);
        return ((px - x0) * ey - (py - y0) * ex) / len;
    };
    float d2 = edge(ax, -h, h, 0.0f);
    float d3 = edge(h, 0.0f, ax, h);
    return std::max({d1, d2, d3});
}

float Unite(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

// Shapes in a square of [-1, 1] (y down); distances in the same units.
using Shape = std::function<float(float, float)>;

Shape Chevron(float dir) {
    return [dir](float x, float y) {
        const float t = 0.16f;
        return Unite(Segment(x, y, 0.3f * dir, -0.55f, -0.25f * dir, 0.0f),
                     Segment(x, y, -0.25f * dir, 0.0f, 0.3f * dir, 0.55f)) - t;
    };
}

float Lock(float x, float y) {
    float body = RoundBox(x, y - 0.3f, 0.58f, 0.45f, 0.12f);
    float arc = std::fabs(Circle(x, y, 0.0f, -0.22f, 0.34f)) - 0.1f;
    if (y > -0.22f) arc = std::min(Segment(x, y, -0.34f, -0.22f, -0.34f, 0.0f),
                                   Segment(x, y, 0.34f, -0.22f, 0.34f, 0.0f)) - 0.1f;
    float hole = Unite(Circle(x, y, 0.0f, 0.22f, 0.11f), RoundBox(x, y - 0.4f, 0.045f, 0.14f, 0.03f));
    return Cut(Unite(body, arc), hole);
}

float Speaker(float x, float y) {
    float box = RoundBox(x + 0.52f, y, 0.18f, 0.22f, 0.04f);
    float cone = TriangleRight(-(x + 0.12f), y, 0.5f);  // widening to the right
    return Unite(box, Cut(cone, RoundBox(x + 0.9f, y, 0.45f, 1.0f, 0.0f)));
}

float Waves(float x, float y) {
    if (x < 0.1f) return 1.0f;
    float a = std::fabs(Circle(x, y, -0.1f, 0.0f, 0.45f)) - 0.07f;
    float b = std::fabs(Circle(x, y, -0.1f, 0.0f, 0.75f)) - 0.07f;
    return Cut(Unite(a, b), std::fabs(y) - std::fabs(x + 0.1f) * 0.9f > 0 ? -1.0f : 1.0f);
}

float Note(float x, float y) {
    float head = RoundBox((x + 0.25f) * 0.8f + (y - 0.5f) * 0.35f, (y - 0.5f) * 0.9f, 0.24f, 0.17f, 0.16f);
    float stem = RoundBox(x + 0.02f, y + 0.1f, 0.06f, 0.62f, 0.02f);
    float flag = Segment(x, y, 0.0f, -0.7f, 0.42f, -0.3f) - 0.08f;
    return Unite(Unite(head, stem), flag);
}

float Slash(float x, float y) { return Segment(x, y, -0.75f, -0.75f, 0.75f, 0.75f) - 0.09f; }

float Coin(float x, float y) {
    float rim = std::fabs(Circle(x, y, 0, 0, 0.82f)) - 0.08f;
    float face = Circle(x, y, 0, 0, 0.66f);
    return Unite(rim, face);
}

// Four short ticks on the diagonals, leaving the middle clear: a hit marker.
float Ticks(float x, float y) {
    float d = 1.0f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) d = Unite(d, Segment(x, y, sx * 0.3f, sy * 0.3f, sx * 0.8f, sy * 0.8f) - 0.09f);
    return d;
}

bool ShapeByName(const std::string& name, Shape& out) {
    if (name == "chevronLeft") out = Chevron(1.0f);
    else if (name == "chevronRight") out = Chevron(-1.0f);
    else if (name == "play") out = [](float x, float y) { return TriangleRight(x - 0.08f, y, 0.6f) - 0.04f; };
    else if (name == "lock") out = Lock;
    else if (name == "coin") out = Coin;
    else if (name == "speaker") out = [](float x, float y) { return Unite(Speaker(x, y), Waves(x, y)); };
    else if (name == "speakerOff") out = [](float x, float y) { return Unite(Speaker(x, y), Slash(x, y)); };
    else if (name == "note") out = Note;
    else if (name == "ticks") out = Ticks;
    else if (name == "pause") out = [](float x, float y) {
        return Unite(RoundBox(x + 0.32f, y, 0.17f, 0.62f, 0.08f), RoundBox(x - 0.32f, y, 0.17f, 0.62f, 0.08f));
    };
    else if (name == "noteOff") out = [](float x, float y) { return Unite(Note(x, y), Slash(x, y)); };
    else if (name == "back") out = [](float x, float y) {
        return Unite(Chevron(1.0f)(x + 0.25f, y), Segment(x, y, -0.45f, 0.0f, 0.6f, 0.0f) - 0.16f);
    };
    else return false;
    return true;
}

std::shared_ptr<Texture> Panel(const nlohmann::json& r, std::string& error) {
    Color top, bottom, outline;
    if (!ReadColorField(r, "color", Color(0.08f, 0.09f, 0.08f, 0.8f), top, error) ||
        !ReadColorField(r, "color2", top, bottom, error) ||
        !ReadColorField(r, "outlineColor", Color::white(), outline, error))
        return nullptr;
    auto t = NewRecipeTexture(r, 64, error);
    if (!t) return nullptr;
    t->repeat = false;
    const float radius = std::max(0.0f, Num(r, "radius", 12.0f));
    const float line = std::max(0.0f, Num(r, "outline", 0.0f));
    const float soft = std::max(0.3f, Num(r, "softness", 1.0f));
    float ax = 0, ay = 0, aw = 1, ah = 1;  // the panel's share of the picture, fractions
    if (auto it = r.find("area"); it != r.end()) {
        if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
            error = "panel \"area\" must be [x, y, width, height] as fractions of the picture";
            return nullptr;
        }
        ax = Mathf::Clamp01((*it)[0].get<float>()), ay = Mathf::Clamp01((*it)[1].get<float>());
        aw = Mathf::Clamp((*it)[2].get<float>(), 0.01f, 1.0f - ax), ah = Mathf::Clamp((*it)[3].get<float>(), 0.01f, 1.0f - ay);
    }
    const float hx = t->width * aw * 0.5f, hy = t->height * ah * 0.5f;
    const float cx = t->width * (ax + aw * 0.5f), cy = t->height * (ay + ah * 0.5f);
    const float corner = std::min(radius, std::min(hx, hy) - 0.5f);
    // A pixel this far outside the box has neither cover nor outline (with a pixel to spare for rounding):
    // every such pixel of a row has the row's clear colour.
    const float reach = 0.5f * soft + 1.0f;
    auto clearAt = [&](float px, float py) {
        return std::fabs(px) - (hx - 0.5f) >= reach || std::fabs(py) - (hy - 0.5f) >= reach;
    };
    for (int y = 0; y < t->height; ++y) {
        const float py = y + 0.5f - cy;
        const float f = hy > 0.5f ? Mathf::Clamp01((py + hy) / (2 * hy)) : 0.0f;
        // Paints one pixel; true when it is fully inside the panel and clear of the outline, so it has the
        // row's plain colour.
        auto paint = [&](int x) {
            float d = RoundBox(x + 0.5f - cx, py, hx - 0.5f, hy - 0.5f, corner);
            float cover = Mathf::Clamp01(0.5f - d / soft);
            Color c = Color::Lerp(top, bottom, f);
            float edge = 0.0f;
            if (line > 0) {
                edge = Mathf::Clamp01(0.5f - (std::fabs(d + line * 0.5f) - line * 0.5f) / soft);
                c = Color::Lerp(c, outline, edge * outline.a);
                c.a = std::max(c.a, edge * outline.a);
            }
            c.a *= cover;
            t->SetPixel(x, y, c);
            return cover == 1.0f && edge == 0.0f;
        };
        // The distance is convex along a row, so the plain pixels are one run between the edge bands, and
        // the clear ones lie outside them: copy one clear pixel across both clear ends, work out the bands
        // from both ends and copy the first plain pixel's bytes across the run.
        uint8_t* row = &t->pixels[static_cast<size_t>(y) * t->width * 4];
        auto copy = [&](int from, int to, int source) {
            for (int x = from; x < to; ++x) std::memcpy(row + x * 4, row + source * 4, 4);
        };
        int lo = 0, hi = t->width;  // [lo, hi): not known to be clear
        while (lo < hi && clearAt(lo + 0.5f - cx, py)) ++lo;
        while (hi > lo && clearAt(hi - 0.5f - cx, py)) --hi;
        if (lo > 0) {
            paint(0);
            copy(1, lo, 0);
            copy(hi, t->width, 0);
        } else if (hi < t->width) {
            paint(t->width - 1);
            copy(hi, t->width - 1, t->width - 1);
        }
        int left = lo, right = hi - 1;
        while (left <= right && !paint(left)) ++left;
        while (right > left && !paint(right)) --right;
        copy(left + 1, right, left);
    }
    return t;
}

std::shared_ptr<Texture> Icon(const nlohmann::json& r, std::string& error) {
    Shape shape;
    if (!r.contains("shape") || !r["shape"].is_string() || !ShapeByName(r["shape"].get<std::string>(), shape)) {
        error = "an icon needs \"shape\": lock, chevronLeft, chevronRight, play, pause, coin, speaker, speakerOff, "
                "note, noteOff, back or ticks";
        return nullptr;
    }
    Color color, disc;
    if (!ReadColorField(r, "color", Color::white(), color, error) ||
        !ReadColorField(r, "disc", Color::clear(), disc, error))
        return nullptr;
    auto t = NewRecipeTexture(r, 64, error);
    if (!t) return nullptr;
    t->repeat = false;
    const float half = std::min(t->width, t->height) * 0.5f;
    const float scale = Num(r, "scale", 0.8f);  // the symbol's share of the picture
    const float px1 = 1.0f / (half * scale);    // one pixel in shape units
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            float dx = x + 0.5f - t->width * 0.5f, dy = y + 0.5f - t->height * 0.5f;
            float discCover = Mathf::Clamp01(0.5f - (std::sqrt(dx * dx + dy * dy) - half + 1.0f));
            Color c = disc;
            c.a *= discCover;
            float d = shape(dx / (half * scale), dy / (half * scale));
            float cover = Mathf::Clamp01(0.5f - d / px1);
            Color out = Color::Lerp(c, color, cover);
            out.a = c.a + (color.a - c.a) * cover;
            if (out.a > 0) out = {out.r, out.g, out.b, out.a};
            t->SetPixel(x, y, out);
        }
    return t;
}

const bool kRegistered = [] {
    RegisterTextureRecipe("panel", Panel);
    RegisterTextureRecipe("icon", Icon);
    return true;
}();

}  // namespace
}  // namespace tg
