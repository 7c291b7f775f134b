// Pictures for the sky: "cloud", a white puffy cloud on a clear ground, its bottom flatter and greyer than
// its top (the renderer tints it by the hour). `seed` varies the puffs, `puffs` their number (3..12).
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

float Rand(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
}

std::shared_ptr<Texture> Cloud(const nlohmann::json& r, std::string& error) {
    nlohmann::json sized = r;
    if (!r.contains("size") && !r.contains("width")) {
        sized["width"] = 128;
        sized["height"] = 64;
    }
    auto t = NewRecipeTexture(sized, 64, error);
    if (!t) return nullptr;
    t->repeat = false;
    uint32_t seed = r.value("seed", 7u) * 7919u + 1u;
    const int puffs = std::clamp(r.value("puffs", 7), 3, 12);
    struct Puff {
        float x, y, radius;
    };
    std::vector<Puff> list;
    for (int i = 0; i < puffs; ++i) {
        // Puffs along the middle, the biggest in the centre, all resting on a common base line.
        const float along = (i + 0.5f) / puffs;
        const float radius = 0.14f + 0.2f * std::sin(along * Mathf::PI) + 0.06f * Rand(seed);
        list.push_back({0.1f + 0.8f * along + 0.04f * (Rand(seed) - 0.5f), 0.72f - radius * 0.8f, radius});
    }
    const float aspect = static_cast<float>(t->width) / t->height;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const float u = (x + 0.5f) / t->width, v = (y + 0.5f) / t->height;  // v from the top
            float cover = 0;
            for (const Puff& p : list) {
                const float dx = (u - p.x) * aspect, dy = v - p.y;
                const float d = std::sqrt(dx * dx + dy * dy) / p.radius;
                cover = std::max(cover, Mathf::Clamp01((1.0f - d) * 4.0f));
            }
            cover *= Mathf::Clamp01((0.8f - v) * 14.0f);  // the flat base
            const float shade = 1.0f - 0.25f * Mathf::Clamp01((v - 0.3f) * 2.0f);
            t->SetPixel(x, y, {shade, shade, shade, cover});
        }
    return t;
}

const bool kRegistered = [] {
    RegisterTextureRecipe("cloud", Cloud);
    return true;
}();

}  // namespace
}  // namespace tg
