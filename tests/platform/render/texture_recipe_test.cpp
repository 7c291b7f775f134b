/*
 * Builds textures from small JSON recipes and judges them by size, single pixels and error text.
 * Make parses a recipe, calls the factory under test and hands back either a texture or a null
 * pointer with the reason. Pixel checks go through ExpectColor or compare alpha with limits that
 * leave room for softened edges. The drawing tests pick points whose place in the shape can be
 * worked out from the recipe, while the refusal tests look for a telling part of the message.
 * Colour parsing is also tested directly, without a texture.
 */
#include <gtest/gtest.h>

#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

// The literal must be valid JSON: parse throws on bad syntax, before the factory is reached. The
// factory needs a string to write to, so a local one is passed, and it is copied out only if the
// caller asked for it.
std::shared_ptr<Texture> Make(const char* json, std::string* errorOut = nullptr) {
    std::string error;
    auto t = MakeTextureFromRecipe(nlohmann::json::parse(json), error);
    if (errorOut) *errorOut = error;
    return t;
}

// Uses EXPECT for the four channels, so one wrong channel does not hide the others. The default
// tolerance of 0.01 is wider than two steps of 1/255.
void ExpectColor(Color got, Color want, float tol = 0.01f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
    EXPECT_NEAR(got.a, want.a, tol);
}

TEST(TextureRecipe, ACrossRunsThroughTheCentreOutsideItsGap) {
    // A scope: clear lens in black, thin black lines across the lens, the centre left open.
    auto scope = Make(R"({"recipe": "circle", "size": 64, "color": [0, 0, 0, 0], "background": [0, 0, 0, 1],
                          "radius": 0.9, "cross": 2, "crossColor": [0, 0, 0, 1], "crossGap": 0.2})");
    ASSERT_TRUE(scope);
    // x = 32 is half of 64. y = 10 lies 22 pixels above the centre, 22/32 or about 0.69 of half
    // the side: past the 0.2 gap and within the 0.9 radius.
    EXPECT_GT(scope->GetPixel(32, 10).a, 0.9f);   // on the vertical line, inside the lens
    EXPECT_GT(scope->GetPixel(50, 32).a, 0.9f);   // on the horizontal line
    // Twelve pixels off both lines and about 17 from the centre, 0.53 of half the side, so only
    // the clear lens colour can show here.
    EXPECT_LT(scope->GetPixel(44, 20).a, 0.1f);   // lens between the lines
    EXPECT_LT(scope->GetPixel(33, 33).a, 0.1f);   // the gap at the centre
    // About 44 pixels from the centre, 1.37 of half the side, so the background shows.
    EXPECT_GT(scope->GetPixel(1, 1).a, 0.9f);     // outside the lens
    std::string error;
    EXPECT_FALSE(Make(R"({"recipe": "ring", "cross": 1, "crossColor": "red"})", &error));
    // The message must name the key, since a recipe can hold several colours.
    EXPECT_NE(error.find("crossColor"), std::string::npos);
}

TEST(TextureRecipe, SolidAndGradientFillAsAsked) {
    auto solid = Make(R"({"recipe": "solid", "color": [0.2, 0.4, 0.6, 0.5], "width": 3, "height": 2})");
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->width, 3);
    EXPECT_EQ(solid->height, 2);
    // The last pixel of a 3 by 2 texture. It would lie outside if width and height were swapped.
    ExpectColor(solid->GetPixel(2, 1), {0.2f, 0.4f, 0.6f, 0.5f});

    auto v = Make(R"({"recipe": "gradient", "from": [1, 0, 0], "to": [0, 0, 1], "size": 5})");
    ASSERT_TRUE(v);
    ExpectColor(v->GetPixel(3, 0), {1, 0, 0, 1});   // "from" is the top row
    ExpectColor(v->GetPixel(3, 4), {0, 0, 1, 1});
    // Row 2 of rows 0 to 4 is 2/4 of the way, so red and blue are mixed in equal parts. The
    // recipe's colours have three numbers, and alpha comes out as 1.
    ExpectColor(v->GetPixel(0, 2), {0.5f, 0, 0.5f, 1});
    auto h = Make(R"({"recipe": "gradient", "from": "#000000", "to": "#ffffff", "direction": "horizontal", "size": 3})");
    ASSERT_TRUE(h);
    // Read in the bottom row, and the next one in the top row: a vertical gradient would give
    // white here and black there.
    ExpectColor(h->GetPixel(0, 2), {0, 0, 0, 1});
    ExpectColor(h->GetPixel(2, 0), {1, 1, 1, 1});
}

TEST(TextureRecipe, CircleFillsItsMiddleAndRingLeavesItOpen) {
    auto circle = Make(R"({"recipe": "circle", "color": [1, 1, 1, 1], "size": 32})");
    auto ring = Make(R"({"recipe": "ring", "color": [1, 1, 1, 1], "size": 32, "inner": 0.5})");
    ASSERT_TRUE(circle && ring);
    EXPECT_GT(circle->GetPixel(16, 16).a, 0.99f);
    EXPECT_LT(circle->GetPixel(0, 0).a, 0.01f);
    EXPECT_LT(ring->GetPixel(16, 16).a, 0.01f);   // inside the hole
    EXPECT_GT(ring->GetPixel(16, 4).a, 0.99f);    // on the band (radius ~12 of 16)
    EXPECT_LT(ring->GetPixel(0, 0).a, 0.01f);
    EXPECT_FALSE(circle->repeat);  // a sprite, not a tile
}

// Circles are worked out a quarter at a time and mirrored: at odd and even sides every pixel is written
// (an opaque background leaves none clear) and the middle row and column hold the disc's colour.
TEST(TextureRecipe, CirclesOfOddAndEvenSidesFillEveryPixel) {
    // The entries are bare key and value pairs, spliced in before the closing brace. They cover
    // two odd sides, two even sides, a single pixel and a very flat shape.
    for (const char* size : {R"("width": 7, "height": 5)", R"("width": 8, "height": 6)", R"("size": 1)",
                             R"("width": 9, "height": 2)"}) {
        SCOPED_TRACE(size);
        auto t = Make((std::string(R"({"recipe": "circle", "color": [0, 0, 1, 1], "background": [1, 0, 0, 1],
                                        "softness": 0.01, )") + size + "}").c_str());
        ASSERT_TRUE(t);
        // Ends the test before the pixel loop if the spliced size did not take effect and the
        // texture came out large.
        ASSERT_LT(t->width, 10);
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x) EXPECT_GT(t->GetPixel(x, y).a, 0.99f) << x << ", " << y;
        // Leaves out only the 1 by 1 texture, whose middle and corners are the same pixel and
        // cannot be both blue and red.
        if (t->width >= 5) {
            ExpectColor(t->GetPixel(t->width / 2, t->height / 2), {0, 0, 1, 1});
            ExpectColor(t->GetPixel(0, 0), {1, 0, 0, 1});
            ExpectColor(t->GetPixel(t->width - 1, t->height - 1), {1, 0, 0, 1});
        }
    }
}

TEST(TextureRecipe, NoiseIsRepeatableVariedAndTiles) {
    const char* json = R"({"recipe": "noise", "color": [0.5, 0.5, 0.5], "amount": 0.5, "size": 32, "seed": 3})";
    auto a = Make(json), b = Make(json);
    ASSERT_TRUE(a && b);
    // Compares the whole pixel data exactly, so the noise may depend on nothing but the recipe.
    EXPECT_EQ(a->pixels, b->pixels);
    float lo = 1, hi = 0;
    // Starting from lo = 1 and hi = 0, the first sample in that range replaces both, and the row
    // then widens the span.
    for (int x = 0; x < 32; ++x) {
        float r = a->GetPixel(x, 7).r;
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_GT(hi - lo, 0.05f);
    // Seamless: the last column continues into the first as smoothly as neighbours inside do.
    float seam = std::fabs(a->GetPixel(31, 5).r - a->GetPixel(0, 5).r);
    EXPECT_LT(seam, 0.2f);
    auto other = Make(R"({"recipe": "noise", "color": [0.5, 0.5, 0.5], "amount": 0.5, "size": 32, "seed": 4})");
    // Only the seed differs from the first recipe, so equal pixels would mean that it is ignored.
    EXPECT_NE(a->pixels, other->pixels);
}

TEST(TextureRecipe, BadRecipesAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* words;
    };
    // Sizes 0 and 5000 fall on either side of the allowed 1..4096, one given through "size" and
    // one through "width".
    const Case cases[] = {
        {R"({"color": [1, 1, 1]})", "needs \"recipe\""},
        {R"({"recipe": "plasma"})", "unknown texture recipe \"plasma\""},
        {R"({"recipe": "solid", "color": "green"})", "\"color\" is not a colour"},
        {R"({"recipe": "solid", "size": 0})", "1..4096"},
        {R"({"recipe": "solid", "width": 5000})", "1..4096"},
        {R"({"recipe": "solid", "repeat": "yes"})", "wrong type"},
        {R"({"recipe": "gradient", "direction": "diagonal"})", "direction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(Make(c.json, &error));
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

TEST(TextureRecipe, OtherModulesAddRecipesButCannotReplaceOnes) {
    // The name is taken by a built-in recipe. Had this lambda replaced it, the last line of the
    // test would get no texture to read.
    EXPECT_FALSE(RegisterTextureRecipe("solid", [](const nlohmann::json&, std::string&) { return nullptr; }));
    EXPECT_TRUE(RegisterTextureRecipe("test-checker", [](const nlohmann::json& r, std::string& e) {
        // The test recipe gives no size, so the width of 2 must come from this argument.
        return NewRecipeTexture(r, 2, e);
    }));
    auto t = Make(R"({"recipe": "test-checker"})");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->name, "test-checker");
    // With no "color" in the recipe, the fill is opaque white.
    ExpectColor(Make(R"({"recipe": "solid"})")->GetPixel(0, 0), Color::white());
}

TEST(TextureRecipe, ColoursReadInEveryWrittenForm) {
    struct Case {
        const char* json;
        bool ok;
        Color want;
    };
    // Hex pairs are divided by 255: 80 is 128/255, and a fourth pair such as 40 gives an alpha of
    // 64/255. The object form leaves out "g" and "a", which then read as 0 and 1.
    const Case cases[] = {
        {"[0.1, 0.2, 0.3]", true, {0.1f, 0.2f, 0.3f, 1}},
        {"[0.1, 0.2, 0.3, 0.4]", true, {0.1f, 0.2f, 0.3f, 0.4f}},
        {R"({"r": 1, "b": 0.5})", true, {1, 0, 0.5f, 1}},
        {R"("#ff0080")", true, {1, 0, 128 / 255.0f, 1}},
        {R"("#ff008040")", true, {1, 0, 128 / 255.0f, 64 / 255.0f}},
        {"[1, 2]", false, {}},
        {R"(["a", 0, 0])", false, {}},
        {R"("#ff00zz")", false, {}},
        {R"("red")", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Color got;
        ASSERT_EQ(ReadColor(nlohmann::json::parse(c.json), got), c.ok);
        // A refused colour has no expected value. The tolerance is far below 1/255, so a hex digit
        // pair that is off by one fails.
        if (c.ok) ExpectColor(got, c.want, 1e-4f);
    }
}

}  // namespace
}  // namespace tg
