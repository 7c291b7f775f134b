// The "frame" texture recipe: a rectangular border with rounded corners around a clear (or `background`)
// middle, for frames drawn over pictures such as the minimap. Fields: "color" (the border, default white),
// "background" (default clear), "border" (pixels, default 3), "corner" (radius in pixels, default 0),
// "softness" (pixels of anti-aliased edge, default 1), and the usual size fields.
#include <algorithm>
#include <cmath>

#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

float Num(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Signed distance from a pixel centre to a rounded rectangle's edge (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float corner) {
    const float qx = std::fabs(px) - (halfW - corner), qy = std::fabs(py) - (halfH - corner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

std::shared_ptr<Texture> Frame(const nlohmann::json& r, std::string& error) {
    Color border, background;
    if (!ReadColorField(r, "color", Color::white(), border, error) ||
        !ReadColorField(r, "background", Color(0, 0, 0, 0), background, error))
        return nullptr;
    auto t = NewRecipeTexture(r, 64, error);
    if (!t) return nullptr;
    const float width = std::max(0.0f, Num(r, "border", 3.0f));
    const float soft = std::max(0.01f, Num(r, "softness", 1.0f));
    const float halfW = t->width / 2.0f, halfH = t->height / 2.0f;
    const float corner = std::clamp(Num(r, "corner", 0.0f), 0.0f, std::min(halfW, halfH));
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const float d = RoundedBoxDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW, halfH, corner);
            // Coverage of the outer edge (fades to nothing past the rectangle) and of the inner edge.
            const float outer = std::clamp(-d / soft, 0.0f, 1.0f);
            const float inner = std::clamp((-d - width) / soft, 0.0f, 1.0f);
            Color c = Color::Lerp(border, background, inner);
            c.a *= outer;
            t->SetPixel(x, y, c);
        }
    return t;
}

const bool kRegistered = RegisterTextureRecipe("frame", Frame);

}  // namespace
}  // namespace tg
