/*
 * Paints a landscape with an animal from a biome, a time of day and a seed, and registers this as
 * the "house_advert" texture recipe. Recipe reads the JSON into an AdvertPicture;
 * PaintAdvertPicture checks it, then runs the Painter's steps from back to front on one canvas,
 * each covering part of the last. The steps share one Dice, so adding, removing or reordering a
 * random draw changes everything painted after it. Positions are mostly fractions of the picture,
 * with y growing downwards, and become pixels inside the steps.
 */
#include "platform/ads/advert_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ads/advert_animals.h"
#include "platform/ads/painting.h"
#include "platform/render/texture.h"
#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

// `light` tints the land, the trees and the animal, while `sun` colours the disc, its glow and the
// rim on the animal. The position matters even without a disc: it decides which side of hills and
// trees is lit and where the rim falls.
struct Sky {
    const char* name;
    Color zenith, horizon, sun, light;
    Point sunAt;     // fractions of the picture
    float sunSize;   // 0: no sun disc (overcast)
};

// In a biome with water, `path` is the colour of the water and the trodden path is made invisible.
struct Biome {
    const char* name;
    Color far, mid, near, patch, path, tree;
    enum Trees { Round, Pine, Acacia } trees;
    bool water;
};

const Sky kSkies[] = {
    {"dawn", {0.30f, 0.38f, 0.62f}, {0.98f, 0.74f, 0.55f}, {1.0f, 0.88f, 0.62f}, {1.0f, 0.84f, 0.66f}, {0.24f, 0.50f}, 0.05f},
    {"noon", {0.22f, 0.45f, 0.82f}, {0.74f, 0.84f, 0.92f}, {1.0f, 0.99f, 0.92f}, {1.0f, 0.97f, 0.9f}, {0.80f, 0.14f}, 0.045f},
    {"dusk", {0.20f, 0.17f, 0.42f}, {0.98f, 0.56f, 0.36f}, {1.0f, 0.66f, 0.38f}, {1.0f, 0.7f, 0.5f}, {0.74f, 0.50f}, 0.06f},
    {"overcast", {0.52f, 0.56f, 0.60f}, {0.80f, 0.82f, 0.82f}, {0.9f, 0.9f, 0.9f}, {0.86f, 0.88f, 0.9f}, {0.5f, -0.4f}, 0.0f},
};

const Biome kBiomes[] = {
    {"meadow", {0.42f, 0.55f, 0.50f}, {0.36f, 0.56f, 0.27f}, {0.46f, 0.66f, 0.25f}, {0.34f, 0.52f, 0.20f},
     {0.74f, 0.69f, 0.46f}, {0.17f, 0.36f, 0.17f}, Biome::Round, false},
    {"pine", {0.30f, 0.42f, 0.46f}, {0.22f, 0.40f, 0.27f}, {0.33f, 0.50f, 0.24f}, {0.24f, 0.40f, 0.18f},
     {0.56f, 0.49f, 0.36f}, {0.10f, 0.26f, 0.17f}, Biome::Pine, false},
    {"savanna", {0.64f, 0.56f, 0.46f}, {0.74f, 0.62f, 0.34f}, {0.83f, 0.71f, 0.39f}, {0.70f, 0.56f, 0.28f},
     {0.88f, 0.80f, 0.57f}, {0.30f, 0.32f, 0.14f}, Biome::Acacia, false},
    {"wetland", {0.36f, 0.48f, 0.47f}, {0.31f, 0.49f, 0.35f}, {0.37f, 0.56f, 0.32f}, {0.27f, 0.44f, 0.28f},
     {0.36f, 0.56f, 0.62f}, {0.16f, 0.32f, 0.20f}, Biome::Round, true},
    {"snow", {0.78f, 0.83f, 0.90f}, {0.85f, 0.89f, 0.94f}, {0.93f, 0.95f, 0.98f}, {0.80f, 0.85f, 0.91f},
     {0.74f, 0.78f, 0.85f}, {0.12f, 0.24f, 0.20f}, Biome::Pine, false},
    {"autumn", {0.56f, 0.46f, 0.41f}, {0.70f, 0.47f, 0.23f}, {0.63f, 0.53f, 0.27f}, {0.55f, 0.39f, 0.19f},
     {0.72f, 0.63f, 0.46f}, {0.80f, 0.41f, 0.14f}, Biome::Round, false},
};

// The table size is deduced, so a new row needs no count. The result points into a static table
// and stays valid.
template <class T, size_t N> const T* Named(const T (&table)[N], const std::string& name) {
    for (const T& t : table)
        if (name == t.name) return &t;
    return nullptr;
}

// A small deterministic generator: the same seed paints the same picture.
struct Dice {
    uint32_t s;
    float Next() {
        // Unsigned overflow wraps, which the generator relies on. The top 24 bits become a float
        // from 0 up to but not including 1: state 0 steps to 1013904223 and yields about 0.236.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a}; }
// Does not clamp: a channel of 1.0 scaled by 1.1 becomes 1.1. Alpha is kept as it is.
Color Scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a}; }
Color WithAlpha(Color a, float alpha) { return {a.r, a.g, a.b, alpha}; }

// Refers to the canvas, sky and biome without owning them, so all three must outlive it. W and H
// are the canvas size as floats, which keeps the divisions below from truncating.
struct Painter {
    Canvas& c;
    const Sky& sky;
    const Biome& biome;
    Dice dice;
    float W, H;
    bool sunLeft() const { return sky.sunAt.x < 0.5f; }

    void SkyAndSun() {
        const int horizon = static_cast<int>(0.62f * H);
        for (int y = 0; y < c.height(); ++y) {
            // The exponent holds the zenith colour longer before it turns into the horizon's. At a
            // height of 500 the horizon is row 310, and row 155 is only 0.33 of the way there
            // instead of 0.5.
            const float f = std::pow(std::clamp(static_cast<float>(y) / horizon, 0.0f, 1.0f), 1.6f);
            const Color row = Color::Lerp(sky.zenith, sky.horizon, f);
            for (int x = 0; x < c.width(); ++x) c.Set(x, y, row);
        }
        if (sky.sunSize <= 0) return;
        const Point s{sky.sunAt.x * W, sky.sunAt.y * H};
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                // Distance is measured in picture heights on both axes, so the glow stays round in
                // a wide picture. Its strength is 0.55 at the sun's centre and about 0.20 at 0.12
                // of the height away.
                const float d = std::hypot(x - s.x, y - s.y) / H;
                c.Blend(x, y, sky.sun, 0.55f * std::exp(-d / 0.12f));
            }
        c.Ellipse(s, sky.sunSize * H, sky.sunSize * H, sky.sun);
    }

    // A ridge of flat facets: triangles between a jagged top line and a smoother line below it, each lit
    // by how far it turns towards the sun, then fogged towards the horizon colour.
    void Ridge(float baseY, float rise, int peaks, Color color, float fog, std::vector<Point>* topOut = nullptr) {
        std::vector<Point> top, low;
        for (int i = 0; i <= peaks; ++i) {
            // The line runs from -0.05 W to 1.05 W, so its ends lie outside the picture. For baseY
            // 0.66 and rise 0.09 the peaks fall between 0.57 and 0.642 of the height.
            const float x = -0.05f * W + i * 1.1f * W / peaks;
            top.push_back({x, (baseY - dice.Range(0.2f, 1.0f) * rise) * H});
            low.push_back({x + 0.5f * W / peaks, (baseY + 0.02f) * H});
        }
        const Color base = Color::Lerp(Mul(color, sky.light), sky.horizon, fog);
        c.Polygon({{-1, low[0].y}, {W + 1, low[0].y}, {W + 1, H + 1}, {-1, H + 1}}, base);
        auto facet = [&](Point a, Point b, Point d) {
            // Positive when the facet climbs towards the right and the sun is on the left, or the
            // reverse. A climb of 50 pixels over 100 gives 0.5, so the brightness is 1.11 with the
            // sun on the left and 0.89 with it on the right, before the random 0.05 either way.
            const float slope = (a.y - b.y) / std::max(1.0f, std::fabs(b.x - a.x)) * (sunLeft() ? 1.0f : -1.0f);
            const float k = 1.0f + 0.22f * std::clamp(slope, -1.0f, 1.0f) + dice.Range(-0.05f, 0.05f);
            c.Polygon({a, b, d}, Color::Lerp(Scale(Mul(color, sky.light), k), sky.horizon, fog));
        };
        for (int i = 0; i < peaks; ++i) {
            facet(top[i], top[i + 1], low[i]);
            facet(low[i], top[i + 1], i + 1 < peaks ? low[i + 1] : Point{W + 1, low[i].y});
        }
        if (topOut) *topOut = top;
    }

    void Tree(Point foot, float size, Color color) {
        const Color dark = Scale(color, 0.8f), lit = Scale(color, 1.25f);
        const float side = sunLeft() ? -1.0f : 1.0f;
        switch (biome.trees) {
            case Biome::Pine:
                c.Stroke(foot, {foot.x, foot.y - 0.3f * size}, 0.08f * size, Scale(color, 0.6f));
                // Three overlapping tiers, each narrower and higher; the last one's tip stands
                // 1.26 sizes above the foot. The lit half goes over the dark tier on the sun's
                // side.
                for (int i = 0; i < 3; ++i) {
                    const float y = foot.y - (0.2f + 0.28f * i) * size, w = (0.34f - 0.08f * i) * size;
                    c.Polygon({{foot.x - w, y}, {foot.x, y - 0.5f * size}, {foot.x + w, y}}, dark);
                    c.Polygon({{foot.x + side * w, y}, {foot.x, y - 0.5f * size}, {foot.x, y}}, lit);
                }
                break;
            case Biome::Acacia:
                c.Stroke(foot, {foot.x + 0.05f * size, foot.y - 0.6f * size}, 0.07f * size, Scale(color, 0.6f));
                c.Ellipse({foot.x + 0.05f * size, foot.y - 0.68f * size}, 0.55f * size, 0.12f * size, dark);
                c.Ellipse({foot.x + 0.05f * size + side * 0.1f * size, foot.y - 0.73f * size}, 0.4f * size,
                          0.07f * size, lit);
                break;
            case Biome::Round:
                c.Stroke(foot, {foot.x, foot.y - 0.45f * size}, 0.09f * size, Scale(color, 0.55f));
                c.Ellipse({foot.x, foot.y - 0.62f * size}, 0.3f * size, 0.36f * size, dark);
                c.Ellipse({foot.x + side * 0.09f * size, foot.y - 0.7f * size}, 0.19f * size, 0.24f * size, lit);
                break;
        }
    }

    void Trees(const std::vector<Point>& ridge, int count, float size, float fog) {
        for (int i = 0; i < count; ++i) {
            const float x = dice.Range(0.0f, W);
            // The ridge line's height under x, so trees stand on the hill and not in the air.
            float y = ridge.front().y;
            // Needs a ridge with at least one point. Between (100, 300) and (200, 260), x = 125
            // gives y = 290. A ridge from Ridge reaches past both picture edges, so a segment is
            // found for each x drawn here.
            for (size_t k = 0; k + 1 < ridge.size(); ++k)
                if (x >= ridge[k].x && x <= ridge[k + 1].x)
                    y = ridge[k].y + (ridge[k + 1].y - ridge[k].y) * (x - ridge[k].x) / (ridge[k + 1].x - ridge[k].x);
            const float s = size * H * dice.Range(0.7f, 1.2f);
            const Color tint = Scale(biome.tree, dice.Range(0.85f, 1.15f));
            // The foot sinks 0.01 to 0.05 of the height below the ridge line, which hides the gap
            // a facet edge could leave under the trunk.
            Tree({x, y + dice.Range(0.01f, 0.05f) * H}, s, Color::Lerp(Mul(tint, sky.light), sky.horizon, fog));
        }
    }

    void Water(float top, float bottom) {
        const Color water = Color::Lerp(biome.path, sky.horizon, 0.45f);
        c.Polygon({{-1, top * H}, {W + 1, top * H}, {W + 1, bottom * H}, {-1, bottom * H}}, water);
        for (int i = 0; i < 26; ++i) {  // shimmer
            const float y = dice.Range(top, bottom) * H, x = dice.Range(0.0f, W), len = dice.Range(0.02f, 0.08f) * W;
            c.Stroke({x, y}, {x + len, y}, 0.004f * H, WithAlpha(Scale(sky.horizon, 1.15f), 0.55f));
        }
        for (int i = 0; i < 40; ++i) {  // reeds at the near edge
            const float x = dice.Range(0.0f, W), h = dice.Range(0.03f, 0.08f) * H;
            c.Stroke({x, bottom * H}, {x + dice.Range(-0.01f, 0.01f) * W, bottom * H - h}, 0.004f * H,
                     Mul(Scale(biome.tree, 1.3f), sky.light));
        }
    }

    void NearGround(float top) {
        const Color near = Mul(biome.near, sky.light);
        Polygon ground{{-1, H + 1}};
        for (int i = 0; i <= 8; ++i) ground.push_back({i * W / 8.0f, (top + dice.Range(-0.015f, 0.015f)) * H});
        ground.push_back({W + 1, H + 1});
        c.Polygon(ground, near);
        for (int i = 0; i < 9; ++i) {  // darker patches, flattened by distance
            // Patches grow towards the viewer: with top at 0.72, s is about 0.055 of the height at
            // the far end and 0.084 at the bottom edge.
            const float y = dice.Range(top + 0.04f, 1.0f) * H, s = (0.05f + 0.12f * (y / H - top)) * H;
            c.Ellipse({dice.Range(0.0f, W), y}, 2.4f * s, 0.35f * s, WithAlpha(Mul(biome.patch, sky.light), 0.55f));
        }
        // A lighter path winding away from the viewer.
        const float px = dice.Range(0.25f, 0.45f) * W;
        // Narrows from 0.18 W at the bottom to 0.03 W at the far end, which gives the depth.
        c.Polygon({{px - 0.16f * W, H + 1}, {px + 0.02f * W, top * H + 2}, {px + 0.05f * W, top * H + 2}, {px + 0.02f * W, H + 1}},
                  WithAlpha(Mul(biome.path, sky.light), biome.water ? 0.0f : 0.55f));
    }

    void Animal(const std::string& kind, bool faceLeft, float groundY) {
        const AnimalLook look = LookOf(kind);
        const float L = look.length * H;
        const Point at{(faceLeft ? 0.62f : 0.4f) * W, groundY * H};
        // Goes down before the body, so the legs stand on top of the shadow.
        c.Ellipse({at.x, at.y + 0.01f * L}, 0.55f * L, 0.05f * L, Color(0.0f, 0.0f, 0.0f, 0.32f));  // blob shadow
        Mask body(c.width(), c.height()), marks(c.width(), c.height());
        DrawAnimal(kind, at, L, faceLeft, body, marks);
        // Lighter on the back, darker on the belly; a rim of sunlight on the edges that face the sun.
        const Point toSun{sky.sunAt.x * W - at.x, sky.sunAt.y * H - at.y};
        const float len = std::max(1.0f, std::hypot(toSun.x, toSun.y));
        const float reach = std::max(1.5f, 0.004f * H);
        // A step of `reach` pixels towards the sun, rounded per axis. In a 1000 by 500 picture at
        // dusk, an animal facing left on ground 0.84 has toSun (120, -170) and reach 2, which
        // gives dx 1 and dy -2. The minimum of 1.5 keeps small pictures from rounding both to
        // zero.
        const int dx = static_cast<int>(std::lround(reach * toSun.x / len)), dy = static_cast<int>(std::lround(reach * toSun.y / len));
        const float top = at.y - 1.6f * L;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const float k = body.at(x, y);
                if (k <= 0) continue;
                // 0 at the ground and 1 at 1.6 body lengths up, so the coat's brightness runs from
                // 0.72 through 0.945 at half that height to 1.17.
                const float up = std::clamp((at.y - y) / (at.y - top), 0.0f, 1.0f);
                c.Blend(x, y, Mul(Scale(look.coat, 0.72f + 0.45f * up), sky.light), k);
                if (float m = marks.at(x, y); m > 0) c.Blend(x, y, Mul(look.marks, sky.light), m);
                // Coverage here minus coverage one step towards the sun: near 0 inside the body,
                // up to 1 where that step leaves it. Blended last, so the light also lies over the
                // marks.
                const float rim = k - body.at(x + dx, y + dy);
                if (rim > 0) c.Blend(x, y, Scale(sky.sun, 1.1f), 0.75f * rim);
            }
        // The loop above skips pixels without body coverage, so marks there are painted now;
        // testing for zero coverage keeps the others from being blended twice.
        for (int x = 0; x < c.width(); ++x)  // marks outside the body (tusks)
            for (int y = 0; y < c.height(); ++y)
                if (float m = marks.at(x, y); m > 0 && body.at(x, y) <= 0) c.Blend(x, y, Mul(look.marks, sky.light), m);
    }

    void Grass(float from) {
        for (int i = 0; i < 150; ++i) {
            const float y = dice.Range(from, 1.03f) * H, x = dice.Range(-0.02f, 1.02f) * W;
            // Blades grow from 0.015 to 0.075 of the height as they near the viewer, before the
            // random factor. `from` must stay below 1.03, or the division breaks down.
            const float h = (0.015f + 0.06f * (y / H - from) / (1.03f - from)) * H * dice.Range(0.6f, 1.3f);
            const float lean = dice.Range(-0.4f, 0.4f) * h, w = 0.12f * h;
            const Color blade = Mul(Scale(dice.Next() < 0.5f ? biome.patch : biome.near, dice.Range(0.75f, 1.1f)), sky.light);
            c.Polygon({{x - w, y}, {x + lean, y - h}, {x + w, y}}, blade);
        }
    }

    void Vignette() {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const float u = (x / W - 0.5f) * 2.0f, v = (y / H - 0.5f) * 2.0f;
                // Clear in the middle, about 0.07 black at the middle of an edge and the full 0.22
                // in the corners, where u * u + v * v is 2.
                c.Blend(x, y, Color::black(), 0.22f * std::clamp((u * u + v * v - 0.55f) / 1.4f, 0.0f, 1.0f));
            }
    }
};

std::shared_ptr<Texture> Recipe(const nlohmann::json& r, std::string& error) {
    AdvertPicture p;
    // Missing keys keep AdvertPicture's defaults, but a key of the wrong type makes value() throw.
    p.biome = r.value("biome", p.biome);
    p.time = r.value("time", p.time);
    p.animal = r.value("animal", p.animal);
    p.seed = r.value("seed", p.seed);
    p.width = r.value("width", p.width);
    p.height = r.value("height", p.height);
    p.faceLeft = r.value("facing", std::string("left")) != "right";
    return PaintAdvertPicture(p, error);
}

// The registration runs while globals are initialised; the constant exists to make that call
// happen.
[[maybe_unused]] const bool kRecipe = RegisterTextureRecipe("house_advert", Recipe);

}  // namespace

std::shared_ptr<Texture> PaintAdvertPicture(const AdvertPicture& picture, std::string& error) {
    const Sky* sky = Named(kSkies, picture.time);
    const Biome* biome = Named(kBiomes, picture.biome);
    if (!sky) error = "house_advert: unknown time \"" + picture.time + "\" (dawn, noon, dusk, overcast)";
    else if (!biome) error = "house_advert: unknown biome \"" + picture.biome + "\" (meadow, pine, savanna, wetland, snow, autumn)";
    else if (!KnownAnimal(picture.animal)) error = "house_advert: unknown animal \"" + picture.animal + "\"";
    else if (picture.width < 16 || picture.height < 16 || picture.width > 2048 || picture.height > 2048)
        error = "house_advert: size must be 16..2048 pixels";
    // Also returns null when `error` already held text on entry, so callers must pass it in empty.
    // Past this point sky and biome are known to be non-null.
    if (!error.empty()) return nullptr;

    Canvas canvas(picture.width, picture.height);
    // The unsigned product wraps, so any seed is valid; seed 0 starts at 12345 and seed 1 at
    // 2654448106.
    Painter p{canvas, *sky, *biome, Dice{static_cast<uint32_t>(picture.seed) * 2654435761u + 12345u},
              static_cast<float>(picture.width), static_cast<float>(picture.height)};
    p.SkyAndSun();
    // The far ridge is fogged more (0.55) than the hills (0.25), which makes it look distant.
    p.Ridge(0.60f, 0.20f, 9, biome->far, 0.55f);
    std::vector<Point> hills;
    p.Ridge(0.66f, 0.09f, 6, biome->mid, 0.25f, &hills);
    // Must follow the hills' Ridge call, which fills `hills`; Trees reads its first point without
    // checking.
    p.Trees(hills, 14, 0.13f, 0.22f);
    const float groundTop = biome->water ? 0.78f : 0.72f;
    if (biome->water) p.Water(0.66f, 0.78f);
    p.NearGround(groundTop);
    p.Animal(picture.animal, picture.faceLeft, biome->water ? 0.86f : 0.84f);
    // Comes after the animal, so blades overlap its hooves and set it into the meadow.
    p.Grass(0.84f);
    p.Vignette();
    return canvas.ToTexture("house advert " + picture.biome + " " + picture.animal);
}

}  // namespace tg
