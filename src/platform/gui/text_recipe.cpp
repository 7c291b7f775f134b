// The "text" texture recipe: words rendered into a picture with the GUI font, for generated art that shows
// writing (button faces, titles). Fields: "text" (required), "fontSize" (pixels, default 32), "color"
// (default white), "background" (default clear), "align" (default MiddleCenter), "wrap" (default false),
// "padding" (pixels, default 4), "width"/"height" (default: the text's size plus padding), and "panel"
// (fields of a "panel" recipe: the words go on a soft-cornered board of the GUI's look instead of a flat
// background).
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gui/font.h"
#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

// A missing "align" returns true without touching `out`, so the default the caller put there
// stands. A name's index is cast straight to TextAnchor, so the table must keep the enum's order:
// "MiddleCenter" is entry 4 and becomes the anchor with value 4.
bool ReadAlign(const nlohmann::json& r, TextAnchor& out, std::string& error) {
    static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    if (!r.contains("align")) return true;
    if (r["align"].is_string())
        for (int i = 0; i < 9; ++i)
            if (r["align"].get<std::string>() == names[i]) {
                out = static_cast<TextAnchor>(i);
                return true;
            }
    error = "\"align\" must be an alignment name (UpperLeft ... LowerRight)";
    return false;
}

// The flat background colour, or a "panel" board of the same size.
bool PaintBackground(const nlohmann::json& r, Color background, Texture& tex, std::string& error) {
    // With a "panel" field the `background` colour is not used at all; the board supplies every
    // pixel, including its transparent ones.
    auto it = r.find("panel");
    if (it == r.end()) {
        for (int y = 0; y < tex.height; ++y)
            for (int x = 0; x < tex.width; ++x) tex.SetPixel(x, y, background);
        return true;
    }
    if (!it->is_object()) {
        error = "\"panel\" must be an object of panel recipe fields";
        return false;
    }
    // The recipe is const, so a copy is edited. Name and size are overwritten whatever the panel's
    // own fields say, because the board has to match the text picture's size.
    nlohmann::json panel = *it;
    panel["recipe"] = "panel";
    panel["width"] = tex.width;
    panel["height"] = tex.height;
    std::string why;
    auto board = MakeTextureFromRecipe(panel, why);
    if (!board) {
        error = "panel: " + why;
        return false;
    }
    // Taking over the pixel buffer is right only when both sizes agree, since the buffer is laid
    // out by width. It bypasses SetPixel, so the texture is marked dirty here by hand.
    if (board->width == tex.width && board->height == tex.height) {
        tex.pixels = std::move(board->pixels);  // the same bytes a pixel-by-pixel copy gives
        tex.dirty = true;
        return true;
    }
    for (int y = 0; y < tex.height; ++y)
        for (int x = 0; x < tex.width; ++x) tex.SetPixel(x, y, board->GetPixel(x, y));
    return true;
}

// Checks the fields, measures the text to fill in a missing size, paints the background, then lays
// out the glyphs and blends them over it. The background must come first because each glyph pixel
// is mixed with what is already there. A bad field returns nullptr with `error` set.
std::shared_ptr<Texture> TextRecipe(const nlohmann::json& r, std::string& error) {
    if (!r.contains("text") || !r["text"].is_string()) {
        error = "a text recipe needs \"text\" (a string)";
        return nullptr;
    }
    std::string text = r["text"].get<std::string>();
    int fontSize = 32, padding = 4;
    if (r.contains("fontSize")) {
        if (!r["fontSize"].is_number_integer() || r["fontSize"].get<int>() < 4 || r["fontSize"].get<int>() > 256) {
            error = "\"fontSize\" must be a whole number from 4 to 256";
            return nullptr;
        }
        fontSize = r["fontSize"].get<int>();
    }
    if (r.contains("padding")) {
        if (!r["padding"].is_number_integer() || r["padding"].get<int>() < 0) {
            error = "\"padding\" must be a whole number, 0 or more";
            return nullptr;
        }
        padding = r["padding"].get<int>();
    }
    bool wrap = r.value("wrap", false);
    TextAnchor align = TextAnchor::MiddleCenter;
    Color color, background;
    // The checks short-circuit, so the first bad field ends the recipe and its message is the one
    // kept in `error`.
    if (!ReadAlign(r, align, error) || !ReadColorField(r, "color", Color::white(), color, error) ||
        !ReadColorField(r, "background", Color::clear(), background, error))
        return nullptr;

    // Built on the first text recipe that gets this far and shared by all later ones, so the font
    // is not loaded again for each picture.
    static Font font(Font::DefaultPath());
    // A copy that receives the computed sizes; from here on it, not `r`, describes the picture.
    nlohmann::json sized = r;
    if (!r.contains("width") || !r.contains("height")) {
        // The wrap width is passed only when wrapping is on and a numeric "width" is given,
        // otherwise 0. Width 200 with padding 4 measures the text against 192 pixels.
        Vector2 size = font.Measure(text, fontSize, wrap && r.contains("width") && r["width"].is_number() ? r["width"].get<float>() - 2 * padding : 0);
        // Rounding up keeps a fractional last pixel: text 50.3 wide with padding 4 gives 51 + 8 =
        // 59. The minimum of 1 covers text that measures 0 with no padding.
        if (!r.contains("width")) sized["width"] = std::max(1, static_cast<int>(std::ceil(size.x)) + 2 * padding);
        if (!r.contains("height")) sized["height"] = std::max(1, static_cast<int>(std::ceil(size.y)) + 2 * padding);
    }
    auto tex = NewRecipeTexture(sized, 64, error);
    if (!tex) return nullptr;
    if (!PaintBackground(sized, background, *tex, error)) return nullptr;

    Rect whole{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    Rect area{static_cast<float>(padding), static_cast<float>(padding), whole.width - 2.0f * padding,
              whole.height - 2.0f * padding};
    std::vector<PlacedGlyph> glyphs;
    const FontAtlas* atlas = font.Layout(text, fontSize, area, align, wrap, whole, glyphs);
    if (!atlas) return tex;  // no font: the background alone (logged once by the font)
    const Texture& a = atlas->texture;
    for (auto& g : glyphs) {
        // Rounded outwards so that partly covered pixels are visited: a box from 3.4 to 8.4 gives
        // x from 3 up to, but not including, 9.
        int x0 = static_cast<int>(std::floor(g.box.x)), x1 = static_cast<int>(std::ceil(g.box.x + g.box.width));
        int y0 = static_cast<int>(std::floor(g.box.y)), y1 = static_cast<int>(std::ceil(g.box.y + g.box.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Samples at the pixel's centre, hence the 0.5. For a box at x 3 and 4 wide, pixel
                // 3 lies 0.5 / 4 = 0.125 of the way from u0 to u1.
                float u = g.u0 + (x + 0.5f - g.box.x) / g.box.width * (g.u1 - g.u0);
                float v = g.v0 + (y + 0.5f - g.box.y) / g.box.height * (g.v1 - g.v0);
                // Only the atlas's alpha is read, as glyph coverage; the colour comes from the
                // recipe, and its alpha scales the coverage.
                float cover = a.GetPixel(static_cast<int>(u * a.width), static_cast<int>(v * a.height)).a * color.a;
                if (cover <= 0) continue;
                Color under = tex->GetPixel(x, y);
                // Source-over blending with colours not premultiplied, so the mix is divided by
                // the resulting alpha. Coverage 0.5 over a clear pixel gives alpha 0.5 and the
                // full text colour, with no dark fringe from the clear background.
                float outA = cover + under.a * (1 - cover);
                auto mix = [&](float c, float d) { return outA > 0 ? (c * cover + d * under.a * (1 - cover)) / outA : 0; };
                tex->SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA});
            }
    }
    tex->dirty = true;
    return tex;
}

// The initialiser does the work: it registers the recipe during static initialisation, and the
// value itself is not read.
[[maybe_unused]] const bool kTextRecipe = RegisterTextureRecipe("text", TextRecipe);

}  // namespace
}  // namespace tg
