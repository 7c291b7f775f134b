/*
 * Turns JSON recipes into CPU textures through a registry of painter functions keyed by name.
 * MakeTextureFromRecipe looks the name up and runs the painter; the built-in ones read their
 * colours, get a blank texture from NewRecipeTexture and fill it through SetPixel, which also
 * clamps the colours. A bad recipe comes back as a null pointer with `error` set. Fields read with
 * nlohmann's value() throw on a wrong type instead, and MakeTextureFromRecipe turns that into the
 * same kind of failure.
 */
#include "platform/render/texture_recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace tg {
namespace {

// A function-local static is built on the first call, so static initialisers in other source files
// can register recipes whatever order they run in.
std::unordered_map<std::string, TextureRecipe>& Recipes() {
    static std::unordered_map<std::string, TextureRecipe> r;
    return r;
}

// A missing or non-numeric field quietly gives the fallback, unlike a bad colour, which fails the
// recipe.
float Num(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Integer lattice hash noise, smoothly interpolated; deterministic for a seed.
float Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so overflow and negative coordinates still give a
    // repeatable value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float ValueNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // C++'s % keeps the sign, hence the second step: with period 8, -1 becomes 7 and 8 becomes 0,
    // so the last cell blends into the first column.
    auto w = [period](int v) { return ((v % period) + period) % period; };  // tiles seamlessly
    float a = Hash(w(x0), w(y0), seed), b = Hash(w(x0 + 1), w(y0), seed);
    float c = Hash(w(x0), w(y0 + 1), seed), d = Hash(w(x0 + 1), w(y0 + 1), seed);
    // The smoothstep curve is flat at both ends, which hides creases along lattice lines: 0.25
    // becomes 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

std::shared_ptr<Texture> Solid(const nlohmann::json& r, std::string& error) {
    Color c;
    if (!ReadColorField(r, "color", Color::white(), c, error)) return nullptr;
    auto t = NewRecipeTexture(r, 4, error);
    if (!t) return nullptr;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->SetPixel(x, y, c);
    return t;
}

std::shared_ptr<Texture> Gradient(const nlohmann::json& r, std::string& error) {
    Color from, to;
    if (!ReadColorField(r, "from", Color::black(), from, error) || !ReadColorField(r, "to", Color::white(), to, error))
        return nullptr;
    std::string dir = r.value("direction", std::string("vertical"));
    if (dir != "vertical" && dir != "horizontal") {
        error = "gradient direction must be \"vertical\" or \"horizontal\"";
        return nullptr;
    }
    auto t = NewRecipeTexture(r, 64, error);
    if (!t) return nullptr;
    // Dividing by size - 1 makes the last row or column exactly `to`: at height 64, row 63 gives
    // 63 / 63 = 1. A size of one stays at `from` instead of dividing by zero.
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            // "from" is the top (vertical) or the left edge (horizontal).
            float f = dir == "vertical" ? (t->height > 1 ? static_cast<float>(y) / (t->height - 1) : 0.0f)
                                        : (t->width > 1 ? static_cast<float>(x) / (t->width - 1) : 0.0f);
            t->SetPixel(x, y, Color::Lerp(from, to, f));
        }
    return t;
}

std::shared_ptr<Texture> Noise(const nlohmann::json& r, std::string& error) {
    Color base, tint;
    if (!ReadColorField(r, "color", Color(0.5f, 0.5f, 0.5f), base, error) ||
        !ReadColorField(r, "color2", Color::white(), tint, error))
        return nullptr;
    auto t = NewRecipeTexture(r, 64, error);
    if (!t) return nullptr;
    const float amount = Num(r, "amount", 0.15f);
    // The cell count is also the noise's period, a divisor in ValueNoise, so it must not reach
    // zero.
    const int cells = std::max(1, static_cast<int>(Num(r, "scale", 8)));
    const uint32_t seed = static_cast<uint32_t>(Num(r, "seed", 1));
    // The mere presence of "color2" picks the mode: blend between two colours, or else vary the
    // brightness of one.
    const bool blend = r.contains("color2");
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            float fx = static_cast<float>(x) / t->width * cells, fy = static_cast<float>(y) / t->height * cells;
            // Each octave doubles both frequency and period, so all three tile over the texture.
            // The weights add up to 1, which keeps n within 0..1.
            float n = 0.6f * ValueNoise(fx, fy, cells, seed) + 0.3f * ValueNoise(fx * 2, fy * 2, cells * 2, seed + 1) +
                      0.1f * ValueNoise(fx * 4, fy * 4, cells * 4, seed + 2);
            Color c;
            if (blend) {
                c = Color::Lerp(base, tint, n);
            } else {
                // The middle value n = 0.5 leaves the colour alone; an amount of 0.15 scales it
                // between 0.85 and 1.15. Alpha is not varied.
                float k = 1.0f + (n - 0.5f) * 2.0f * amount;
                c = {base.r * k, base.g * k, base.b * k, base.a};
            }
            t->SetPixel(x, y, c);
        }
    return t;
}

// Circles and rings share one shape: coverage between an inner and outer radius (fractions of the half size),
// with a soft edge of `softness` pixels. With "cross" (a line width in pixels) they also carry a crosshair:
// a horizontal and a vertical line through the centre, in "crossColor", from "crossGap" to "crossLength"
// (fractions of the half size; a gap leaves the centre clear). A ring may have a "fill" colour inside it
// (a radar face with its rim); the ring's hole is clear without one.
std::shared_ptr<Texture> Disc(const nlohmann::json& r, std::string& error, float defInner) {
    Color c, bg, fill, crossColor;
    // The order matters: "fill" falls back to the background and "crossColor" to the main colour,
    // so those two must be read first.
    if (!ReadColorField(r, "color", Color::white(), c, error) ||
        !ReadColorField(r, "background", Color::clear(), bg, error) ||
        !ReadColorField(r, "fill", bg, fill, error) ||
        !ReadColorField(r, "crossColor", c, crossColor, error))
        return nullptr;
    auto t = NewRecipeTexture(r, 64, error);
    if (!t) return nullptr;
    // Overrides NewRecipeTexture's default of true, so that filtering does not bleed one edge into
    // the opposite one.
    t->repeat = r.value("repeat", false);
    const float outer = Num(r, "radius", 1.0f), inner = Num(r, "inner", defInner);
    // The floor keeps the divisions by `soft` finite; a softness of 0 still gives a nearly hard
    // edge.
    const float soft = std::max(0.01f, Num(r, "softness", 1.0f));
    const float half = std::min(t->width, t->height) * 0.5f;
    const float cross = std::max(0.0f, Num(r, "cross", 0.0f));
    const float crossGap = Num(r, "crossGap", 0.0f), crossLength = Num(r, "crossLength", outer);
    // A pixel's colour depends only on |dx| and |dy|, and mirrored pixels' centres are exact negatives of
    // each other: one quarter is worked out and copied to the other three.
    const int w = t->width, h = t->height;
    // Rounding up includes the middle row or column of an odd size: height 5 works out rows 0 to
    // 2, and row 2 mirrors onto itself.
    for (int y = 0; y < (h + 1) / 2; ++y)
        for (int x = 0; x < (w + 1) / 2; ++x) {
            float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Coverage is one half exactly on the radius. With half = 32, outer = 1 and soft = 1
            // it is 1 at d = 31.5 and 0 at d = 32.5.
            float inside = Mathf::Clamp01((outer * half - d) / soft + 0.5f), cover = inside;
            // `inside` keeps the outer coverage alone, so the fill shows where the hole lowers
            // `cover`. Without the test, an inner radius of 0 would fade the disc's very centre.
            if (inner > 0) cover = std::min(cover, Mathf::Clamp01((d - inner * half) / soft + 0.5f));
            Color px = Color::Lerp(Color::Lerp(bg, fill, inside), c, cover);
            if (cross > 0.0f) {
                // The smaller offset is the distance to the nearer line. For a cross of 2, 0.5
                // pixels away gives 1 and 1.5 gives 0.
                float line = Mathf::Clamp01(cross * 0.5f - std::min(std::fabs(dx), std::fabs(dy)) + 0.5f);
                float reach = std::max(std::fabs(dx), std::fabs(dy));
                if (reach < crossGap * half || reach > crossLength * half) line = 0.0f;
                px = Color::Lerp(px, crossColor, line * crossColor.a);
            }
            t->SetPixel(x, y, px);
            const uint8_t* from = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
            for (const int my : {y, h - 1 - y})
                for (const int mx : {x, w - 1 - x}) {
                    uint8_t* to = &t->pixels[(static_cast<size_t>(my) * w + mx) * 4];
                    // The mirrored positions include the source pixel itself, and memcpy must not
                    // get overlapping ranges.
                    if (to != from) std::memcpy(to, from, 4);
                }
        }
    return t;
}

// Registers the built-ins during static initialisation. Circle and ring differ only in their
// default inner radius, which a recipe's "inner" overrides.
const bool kBuiltIns = [] {
    RegisterTextureRecipe("solid", Solid);
    RegisterTextureRecipe("gradient", Gradient);
    RegisterTextureRecipe("noise", Noise);
    RegisterTextureRecipe("circle", [](const nlohmann::json& r, std::string& e) { return Disc(r, e, 0.0f); });
    RegisterTextureRecipe("ring", [](const nlohmann::json& r, std::string& e) { return Disc(r, e, 0.8f); });
    return true;
}();

}  // namespace

bool RegisterTextureRecipe(std::string name, TextureRecipe recipe) {
    return Recipes().emplace(std::move(name), std::move(recipe)).second;
}

std::shared_ptr<Texture> MakeTextureFromRecipe(const nlohmann::json& recipe, std::string& error) {
    (void)kBuiltIns;
    if (!recipe.is_object() || !recipe.contains("recipe") || !recipe["recipe"].is_string()) {
        error = "a texture recipe needs \"recipe\": a recipe name";
        return nullptr;
    }
    std::string name = recipe["recipe"].get<std::string>();
    auto it = Recipes().find(name);
    if (it == Recipes().end()) {
        error = "unknown texture recipe \"" + name + "\"";
        return nullptr;
    }
    try {
        auto t = it->second(recipe, error);
        // A painter that names its own texture keeps that name.
        if (t && t->name.empty()) t->name = name;
        return t;
    } catch (const nlohmann::json::exception&) {
        // A field of the wrong type (say "repeat": "yes") is a bad recipe, not a crash.
        error = "texture recipe \"" + name + "\" has a field of the wrong type";
        return nullptr;
    }
}

// `out` is written only once the whole value has parsed, so a failure leaves it untouched. Alpha
// defaults to 1, and missing object keys count as 0, so {} is opaque black. Numbers are not
// clamped here.
bool ReadColor(const nlohmann::json& j, Color& out) {
    auto num = [](const nlohmann::json& v, float& f) {
        if (!v.is_number()) return false;
        f = v.get<float>();
        return true;
    };
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!num(j[i], v[i])) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_object()) {
        float v[4] = {0, 0, 0, 1};
        const char* keys[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (j.contains(keys[i]) && !num(j[keys[i]], v[i])) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float v[4] = {0, 0, 0, 1};
        // Seven characters give three channels and nine give four: "#ff8000" stops after i = 2,
        // leaving alpha at 1. The pair "80" becomes 8 * 16 + 0 = 128, or about 0.502.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned x = 0;
            for (int k = 0; k < 2; ++k) {
                char ch = s[1 + i * 2 + k];
                int d = ch >= '0' && ch <= '9' ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
                if (d < 0) return false;
                x = x * 16 + static_cast<unsigned>(d);
            }
            v[i] = x / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

bool ReadColorField(const nlohmann::json& recipe, const char* key, Color fallback, Color& out, std::string& error) {
    // A key holding null counts as present, so it is an error and does not give the fallback.
    auto it = recipe.find(key);
    if (it == recipe.end()) {
        out = fallback;
        return true;
    }
    if (ReadColor(*it, out)) return true;
    error = std::string("\"") + key + "\" is not a colour ([r, g, b, a] in 0..1 or \"#rrggbb\")";
    return false;
}

std::shared_ptr<Texture> NewRecipeTexture(const nlohmann::json& recipe, int defaultSize, std::string& error) {
    // "size" sets both sides and "width" or "height" overrides one: size 64 with width 128 gives
    // 128 x 64. Fractions are cut off.
    int size = static_cast<int>(Num(recipe, "size", static_cast<float>(defaultSize)));
    int w = static_cast<int>(Num(recipe, "width", static_cast<float>(size)));
    int h = static_cast<int>(Num(recipe, "height", static_cast<float>(size)));
    if (w < 1 || h < 1 || w > 4096 || h > 4096) {
        error = "texture size must be 1..4096 pixels";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Zeroed pixels are transparent black, which is what a painter leaves wherever it does not
    // draw.
    t->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    t->repeat = recipe.value("repeat", true);
    t->smooth = recipe.value("smooth", true);
    return t;
}

}  // namespace tg
