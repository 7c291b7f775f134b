/*
 * Checks the painter of advert pictures by comparing pixels between paintings, with no stored
 * image to match. The same fields must repeat exactly, another seed must differ, and an animal
 * must change the middle ground but not the far corner. The direct calls paint at 160 x 90 through
 * one helper; the JSON recipe must give the same pixels as the direct call and refuse bad fields
 * with a telling error.
 */
#include "platform/ads/advert_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/texture.h"
#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

// The pixel positions used by the tests below are meant for this 160 x 90 size and must be changed
// along with it.
AdvertPicture Small(const char* biome, const char* time, const char* animal, int seed = 1) {
    AdvertPicture p;
    p.biome = biome;
    p.time = time;
    p.animal = animal;
    p.seed = seed;
    p.width = 160;
    p.height = 90;
    return p;
}

// Mean over the rectangle of the summed red, green and blue differences; alpha is not counted. A
// pixel that is off by 0.02 in each channel adds 0.06. The ends x1 and y1 are left out, and the
// rectangle must not be empty, since its area is the divisor.
float Difference(const Texture& a, const Texture& b, int x0, int y0, int x1, int y1) {
    float sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

TEST(AdvertPicture, TheSameFieldsPaintTheSamePictureAndAnotherSeedAnother) {
    std::string error;
    auto a = PaintAdvertPicture(Small("meadow", "dawn", "stag", 3), error);
    auto b = PaintAdvertPicture(Small("meadow", "dawn", "stag", 3), error);
    auto c = PaintAdvertPicture(Small("meadow", "dawn", "stag", 4), error);
    ASSERT_TRUE(a && b && c) << error;
    EXPECT_EQ(a->width, 160);
    EXPECT_EQ(a->height, 90);
    EXPECT_EQ(a->pixels, b->pixels);
    EXPECT_NE(a->pixels, c->pixels);
}

class EveryAnimal : public ::testing::TestWithParam<const char*> {};

// The animal stands in the middle ground, a clear shape against the same landscape without it.
TEST_P(EveryAnimal, StandsOutFromTheLandscapeItIsPaintedOn) {
    std::string error;
    // Both pictures share biome, time and the default seed 1, so the animal is the one field that
    // differs.
    auto with = PaintAdvertPicture(Small("savanna", "noon", GetParam()), error);
    auto without = PaintAdvertPicture(Small("savanna", "noon", "none"), error);
    ASSERT_TRUE(with && without) << error;
    // Around the animal (faces left, stands at 62 % across and 84 % down) against the far left edge.
    EXPECT_GT(Difference(*with, *without, 70, 45, 130, 75), 0.06f) << GetParam();
    // The box above surrounds the animal's spot, 62 % of 160 or about x = 99, and reaches down to
    // 84 % of 90, about y = 75. This corner is well clear of it, so the animal must leave it as
    // good as unchanged.
    EXPECT_LT(Difference(*with, *without, 0, 0, 30, 40), 0.01f) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryAnimal, ::testing::Values("stag", "boar", "rhino", "fox", "wolf", "hippo"));

TEST(AdvertPicture, EveryBiomeAndTimeOfDayPaints) {
    // All 24 pairs are tried even if one fails, and each has its own error text, so a message
    // belongs to the pair printed with it.
    for (const char* biome : {"meadow", "pine", "savanna", "wetland", "snow", "autumn"})
        for (const char* time : {"dawn", "noon", "dusk", "overcast"}) {
            std::string error;
            EXPECT_TRUE(PaintAdvertPicture(Small(biome, time, "none"), error)) << biome << " " << time << ": " << error;
        }
}

TEST(AdvertPicture, TheSkyDarkensFromTheHorizonUpAtNoon) {
    std::string error;
    auto t = PaintAdvertPicture(Small("meadow", "noon", "none"), error);
    ASSERT_TRUE(t) << error;
    // Rows count from the top: y = 1 is at the upper edge, y = 40 a little above the middle of the
    // 90 rows.
    const Color top = t->GetPixel(10, 1), low = t->GetPixel(10, 40);
    EXPECT_LT(top.r + top.g, low.r + low.g);
    EXPECT_GT(top.b, top.r);  // a blue sky
}

struct BadCase {
    const char* json;
    const char* names;  // the error names what was wrong
};

class BadRecipe : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecipe, IsRefusedWithAReason) {
    std::string error;
    // The texts are well-formed JSON, as parse would throw otherwise, so the refusal has to come
    // from the recipe's fields.
    EXPECT_FALSE(MakeTextureFromRecipe(nlohmann::json::parse(GetParam().json), error));
    EXPECT_NE(error.find(GetParam().names), std::string::npos) << error;
}

// Each case has one bad field and leaves the rest out, so the error must be about that field and
// not about the missing ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecipe,
    ::testing::Values(BadCase{R"({"recipe": "house_advert", "biome": "moon"})", "moon"},
                      BadCase{R"({"recipe": "house_advert", "time": "midnight"})", "midnight"},
                      BadCase{R"({"recipe": "house_advert", "animal": "unicorn"})", "unicorn"},
                      BadCase{R"({"recipe": "house_advert", "width": 0})", "size"},
                      BadCase{R"({"recipe": "house_advert", "height": 100000})", "size"},
                      BadCase{R"({"recipe": "house_advert", "seed": "three"})", "wrong type"}));

TEST(AdvertPicture, TheRecipeMakesTheSamePictureAsTheCall) {
    std::string error;
    auto viaRecipe = MakeTextureFromRecipe(
        nlohmann::json::parse(R"({"recipe": "house_advert", "biome": "snow", "time": "noon", "animal": "fox",
                                  "seed": 2, "width": 160, "height": 90})"),
        error);
    // Small fills in the same six fields as the JSON above, so a field the recipe misreads can
    // show up as different pixels.
    auto direct = PaintAdvertPicture(Small("snow", "noon", "fox", 2), error);
    ASSERT_TRUE(viaRecipe && direct) << error;
    EXPECT_EQ(viaRecipe->pixels, direct->pixels);
    EXPECT_FALSE(viaRecipe->repeat);
}

}  // namespace
}  // namespace tg
