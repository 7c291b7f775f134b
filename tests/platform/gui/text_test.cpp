// Text: measuring, wrapping, alignment and clipping with the real font, the missing-font fallback, and
// the "text" texture recipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gui_test_support.h"
#include "platform/gui/font.h"
#include "platform/gui/gui_context.h"
#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

using testing::GuiHarness;

// Bounds of every glyph quad (textured with a font atlas) in the last pass.
Rect GlyphBounds(const GuiDrawList& list) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& q : list.quads) {
        if (!q.texture) continue;
        for (auto& c : q.corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(GuiText, MeasuresAndWrapsAtSpaces) {
    Font font(Font::DefaultPath());
    ASSERT_TRUE(font.ok());
    Vector2 one = font.Measure("Tall grass", 20);
    EXPECT_GT(one.x, 50);
    EXPECT_LT(one.x, 200);
    Vector2 two = font.Measure("Tall grass", 20, one.x - 1);  // too narrow for one line: wraps at the space
    EXPECT_NEAR(two.y, 2 * one.y, 0.5f);
    EXPECT_LT(two.x, one.x);
    EXPECT_NEAR(font.Measure("a\nb\nc", 20).y, 3 * one.y, 0.5f);
    EXPECT_GT(font.Measure("Tall grass", 40).x, 1.8f * one.x);
    EXPECT_EQ(font.Measure("", 20), Vector2(0, 0));
}

// Every glyph at a size lies inside its atlas, apart from the others, and the atlas is no bigger than
// a power of two over what its glyphs take (baking and uploading an atlas costs by its area).
TEST(GuiText, AnAtlasHoldsEveryGlyphApartWithLittleToSpare) {
    Font font(Font::DefaultPath());
    ASSERT_TRUE(font.ok());
    for (int px : {4, 13, 30, 64, 256}) {
        FontAtlas* atlas = font.Atlas(px);
        ASSERT_NE(atlas, nullptr) << px;
        for (auto& range : atlas->ranges)  // every glyph drawn
            for (size_t i = 0; i < range.glyphs.size(); ++i) atlas->Find(range.first + static_cast<char32_t>(i));
        const float W = static_cast<float>(atlas->texture.width), H = static_cast<float>(atlas->texture.height);
        std::vector<Rect> boxes;
        double used = 0;
        for (const auto& range : atlas->ranges)
            for (const Glyph& g : range.glyphs) {
                EXPECT_GE(g.u0, 0.0f) << px;
                EXPECT_GE(g.v0, 0.0f) << px;
                EXPECT_LE(g.u1, 1.0f) << px;
                EXPECT_LE(g.v1, 1.0f) << px;
                const Rect box{g.u0 * W, g.v0 * H, (g.u1 - g.u0) * W, (g.v1 - g.v0) * H};
                if (box.width <= 0 || box.height <= 0) continue;  // a space
                // Code points the face lacks all show its one missing-glyph picture.
                auto same = [&](const Rect& o) { return o.x == box.x && o.y == box.y && o.width == box.width; };
                if (std::any_of(boxes.begin(), boxes.end(), same)) continue;
                for (const Rect& other : boxes)
                    EXPECT_FALSE(box.x < other.x + other.width - 0.01f && other.x < box.x + box.width - 0.01f &&
                                 box.y < other.y + other.height - 0.01f && other.y < box.y + box.height - 0.01f)
                        << px << " px: two glyphs overlap";
                boxes.push_back(box);
                used += (box.width + 1) * (box.height + 1);
            }
        EXPECT_GT(boxes.size(), 200u) << px;
        EXPECT_LE(W * H, 4.0 * used) << px << " px: " << W << " x " << H << " for " << used << " texels of glyphs";
    }
}

TEST(GuiText, FontsOfOneFileShareTheirAtlases) {
    Font a(Font::DefaultPath()), b(Font::DefaultPath());
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.Atlas(22), b.Atlas(22));
    EXPECT_NE(a.Atlas(22), a.Atlas(23));
}

// The alpha under a glyph's atlas box.
std::vector<uint8_t> Coverage(const FontAtlas& atlas, const Glyph& g) {
    const Texture& t = atlas.texture;
    std::vector<uint8_t> out;
    for (int y = static_cast<int>(g.v0 * t.height); y < static_cast<int>(g.v1 * t.height); ++y)
        for (int x = static_cast<int>(g.u0 * t.width); x < static_cast<int>(g.u1 * t.width); ++x)
            out.push_back(t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3]);
    return out;
}

bool AnyCovered(const std::vector<uint8_t>& alpha) {
    return std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a > 0; });
}

// Glyphs are drawn into an atlas when first asked for: one asked for later (a score, a name) draws as a
// glyph drawn at once would, the texture is uploaded again only then, and the same texts give the same
// texture bytes in either order.
TEST(GuiText, AGlyphAskedForLaterIsDrawnThen) {
    Font font(Font::DefaultPath());
    ASSERT_TRUE(font.ok());
    auto all = font.UnsharedAtlas(30);
    for (auto& range : all->ranges)
        for (size_t i = 0; i < range.glyphs.size(); ++i) all->Find(range.first + static_cast<char32_t>(i));

    auto lay = [](FontAtlas& atlas, std::string_view text) {
        for (size_t i = 0; i < text.size();) atlas.Find(NextCodePoint(text, i));
    };
    auto early = font.UnsharedAtlas(30);
    lay(*early, "Hunt");
    EXPECT_FALSE(AnyCovered(Coverage(*early, all->Find(U'Z')))) << "not asked for yet, not drawn";
    early->texture.dirty = false;  // uploaded
    lay(*early, "Hunt");
    EXPECT_FALSE(early->texture.dirty) << "known glyphs need no upload";
    lay(*early, "Zebra 42 \u20ac \u00e9");
    EXPECT_TRUE(early->texture.dirty);
    for (char32_t cp : {U'Z', U'4', U'\u20ac', U'\u00e9', U'H'}) {
        const Glyph& g = early->Find(cp);
        const Glyph& ref = all->Find(cp);
        EXPECT_EQ(g.u0, ref.u0) << static_cast<int>(cp);
        EXPECT_EQ(g.v1, ref.v1) << static_cast<int>(cp);
        EXPECT_EQ(g.advance, ref.advance) << static_cast<int>(cp);
        EXPECT_TRUE(AnyCovered(Coverage(*early, g))) << static_cast<int>(cp);
        EXPECT_EQ(Coverage(*early, g), Coverage(*all, ref)) << static_cast<int>(cp);
    }
    EXPECT_FALSE(AnyCovered(Coverage(*early, all->Find(U'Q'))));

    auto late = font.UnsharedAtlas(30);
    lay(*late, "Zebra 42 \u20ac \u00e9");
    lay(*late, "Hunt");
    EXPECT_EQ(late->texture.pixels, early->texture.pixels);
    EXPECT_NE(late->texture.pixels, all->texture.pixels);
    EXPECT_EQ(late->Find(U'\u0081').u0, all->Find(U'\u0081').u0) << "a code point the face lacks";
}

struct AlignCase {
    TextAnchor align;
    float expectX, expectY;  // where the glyph bounds' centre should sit: 0 start, 0.5 middle, 1 end
};

class GuiTextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(GuiTextAlign, PlacesTheTextInsideTheRect) {
    GuiHarness h;
    const Rect r{100, 100, 400, 200};
    GUIStyle s;
    s.fontSize = 24;
    s.alignment = GetParam().align;
    s.normal.textColor = Color::white();
    h.Add([&] { GUI::Label(r, "Hunt", s); });
    h.Frame();
    Rect b = GlyphBounds(h.list());
    ASSERT_GT(b.width, 0);
    // Start-aligned text hugs the edge, end-aligned the other one, centred text sits in the middle.
    float cx = (b.center().x - r.x - b.width / 2) / (r.width - b.width);
    float cy = (b.center().y - r.y - b.height / 2) / (r.height - b.height);
    EXPECT_NEAR(cx, GetParam().expectX, 0.06f);
    EXPECT_NEAR(cy, GetParam().expectY, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiTextAlign,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerRight, 1, 1},
                                           AlignCase{TextAnchor::UpperRight, 1, 0},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 0.5f}));

TEST(GuiText, GlyphsAreClippedToTheWidgetRect) {
    GuiHarness h;
    const Rect r{10, 10, 60, 20};
    GUIStyle s;
    s.fontSize = 30;
    h.Add([&] { GUI::Label(r, "A rather long line that cannot fit", s); });
    h.Frame();
    Rect b = GlyphBounds(h.list());
    ASSERT_GT(b.width, 0);
    EXPECT_GE(b.x, r.x - 1e-3f);
    EXPECT_GE(b.y, r.y - 1e-3f);
    EXPECT_LE(b.xMax(), r.xMax() + 1e-3f);
    EXPECT_LE(b.yMax(), r.yMax() + 1e-3f);
}

TEST(GuiText, AMissingFontDrawsNoGlyphsButEverythingElse) {
    Engine engine;
    auto* gui = engine.AddSystem(std::make_unique<GuiSystem>(engine, "/nonexistent/font.ttf"));
    auto* probe = engine.CreateGameObject("p")->AddComponent<testing::GuiProbe>();
    bool clicked = true;
    probe->gui = [&] { clicked = GUI::Button(Rect(0, 0, 100, 40), "PLAY"); };
    engine.Step(1 / 60.0f);
    EXPECT_FALSE(clicked);
    ASSERT_EQ(gui->drawList().items.size(), 1u);
    EXPECT_EQ(gui->drawList().items[0].text, "PLAY");
    ASSERT_EQ(gui->drawList().quads.size(), 1u);  // the background only
    EXPECT_EQ(gui->drawList().quads[0].texture, nullptr);
    EXPECT_EQ(gui->context().font().Measure("PLAY", 20), Vector2(0, 0));
}

TEST(GuiText, TheTextRecipeWritesTheWordsIntoAPicture) {
    std::string error;
    auto tex = MakeTextureFromRecipe(
        nlohmann::json::parse(R"({"recipe": "text", "text": "MORE GAMES", "fontSize": 24,
                                  "color": [1, 0, 0, 1], "background": [0, 0, 0, 1]})"),
        error);
    ASSERT_TRUE(tex) << error;
    Font font(Font::DefaultPath());
    EXPECT_EQ(tex->width, static_cast<int>(std::ceil(font.Measure("MORE GAMES", 24).x)) + 8);
    int red = 0;
    for (int y = 0; y < tex->height; ++y)
        for (int x = 0; x < tex->width; ++x) red += tex->GetPixel(x, y).r > 0.9f;
    EXPECT_GT(red, 100);
    EXPECT_EQ(tex->GetPixel(0, 0), Color::black());  // padding keeps the background

    EXPECT_FALSE(MakeTextureFromRecipe(nlohmann::json::parse(R"({"recipe": "text", "fontSize": 24})"), error));
    EXPECT_NE(error.find("\"text\""), std::string::npos) << error;
}

}  // namespace
}  // namespace tg
