/*
 * Checks how scene settings become the final look of sky, sun, fog and weather, and which ground
 * colours each biome gets. Each test fills in settings, resolves them and compares the result with
 * the written colours or with another resolved look. Most colour checks are about order, such as
 * warmer or darker, so presets can be retuned without touching the tests as long as those
 * relations hold.
 */
#include <gtest/gtest.h>

#include "platform/render/scene_look.h"

namespace tg {
namespace {

// Sum of the three channels, from 0 for black to 3 for white, with alpha left out. It is not
// weighted for the eye, which is enough for telling darker from lighter.
float Brightness(Color c) { return c.r + c.g + c.b; }
// Positive when there is more red than blue, negative for a bluish colour, zero for any grey.
float Warmth(Color c) { return c.r - c.b; }

TEST(SceneLook, WithoutAPresetTheWrittenColoursCount) {
    RenderSettings s;
    s.skyZenithColor = {0.1f, 0.2f, 0.3f, 1};
    s.fogColor = {0.4f, 0.5f, 0.6f, 1};
    s.fog = true;
    s.fogStartDistance = 12;
    s.timeOfDay = "teatime";  // unknown: as if unset
    SceneLook k = ResolveLook(s);
    // An unknown time of day must not fail or pick some preset: the colours and fog distances set
    // above come through unchanged.
    EXPECT_EQ(k.zenith, s.skyZenithColor);
    EXPECT_EQ(k.fogColor, s.fogColor);
    EXPECT_TRUE(k.fog);
    EXPECT_FLOAT_EQ(k.fogStart, 12);
    EXPECT_FALSE(k.presetSun);
    EXPECT_EQ(k.precipitation, Precipitation::None);
}

TEST(SceneLook, TimesOfDayTintTheSunAndFogMatchesTheHorizon) {
    struct Case {
        const char* time;
        bool warm;  // a sun redder than it is blue
    };
    for (Case c : {Case{"dawn", true}, Case{"morning", true}, Case{"noon", true}, Case{"dusk", true},
                   Case{"night", false}}) {
        RenderSettings s;
        s.timeOfDay = c.time;
        SceneLook k = ResolveLook(s);
        EXPECT_TRUE(k.presetSun) << c.time;
        EXPECT_TRUE(k.fog) << c.time;
        // Fog in the horizon's own colour lets distant ground fade into the sky without a visible
        // edge.
        EXPECT_EQ(k.fogColor, k.horizon) << c.time;
        // Compares two truth values, so it works both ways: night fails if its sun is redder than
        // blue, the other times fail if theirs is not.
        EXPECT_EQ(Warmth(k.sun) > 0, c.warm) << c.time;
        EXPECT_LT(k.fogStart, k.fogEnd) << c.time;
    }
    RenderSettings dawn, noon, dusk, night;
    dawn.timeOfDay = "dawn";
    noon.timeOfDay = "noon";
    dusk.timeOfDay = "dusk";
    night.timeOfDay = "night";
    // The low sun is warmer than the high one; the night darkest of all.
    EXPECT_GT(Warmth(ResolveLook(dusk).sun), Warmth(ResolveLook(noon).sun));
    EXPECT_GT(Warmth(ResolveLook(dawn).horizon), Warmth(ResolveLook(noon).horizon));
    EXPECT_LT(Brightness(ResolveLook(night).zenith), Brightness(ResolveLook(dusk).zenith));
    // Night clouds are grey shapes against the dark, not white ones.
    EXPECT_LT(Brightness(ResolveLook(night).cloudLit), 0.6f * Brightness(ResolveLook(noon).cloudLit));
}

TEST(SceneLook, WeatherHidesTheSunThickensTheFogAndBringsRainOrSnow) {
    struct Case {
        const char* weather;
        bool sunHidden;
        bool nearerFog;
        Precipitation falling;
    };
    RenderSettings clear;
    clear.timeOfDay = "noon";
    // The same noon without any weather, the yardstick for every case below.
    const SceneLook base = ResolveLook(clear);
    for (Case c : {Case{"clear", false, false, Precipitation::None}, Case{"cloudy", false, false, Precipitation::None},
                   Case{"overcast", true, true, Precipitation::None}, Case{"mist", false, true, Precipitation::None},
                   Case{"rain", true, true, Precipitation::Rain}, Case{"snow", true, true, Precipitation::Snow}}) {
        RenderSettings s;
        s.timeOfDay = "noon";
        s.weather = c.weather;
        SceneLook k = ResolveLook(s);
        // A disc size of zero or less counts as hidden.
        EXPECT_EQ(k.sunDisc <= 0, c.sunHidden) << c.weather;
        // Also demands the opposite: clear and cloudy must leave the fog's end where it was or
        // farther out.
        EXPECT_EQ(k.fogEnd < base.fogEnd, c.nearerFog) << c.weather;
        EXPECT_EQ(k.precipitation, c.falling) << c.weather;
        EXPECT_GE(k.clouds, base.clouds) << c.weather;
        // Weather may dim the sun but not brighten it; the small allowance is for float rounding.
        EXPECT_LE(Brightness(k.sun), Brightness(base.sun) + 1e-5f) << c.weather;
        EXPECT_EQ(k.fogColor, k.horizon) << c.weather;
    }
}

TEST(SceneLook, WeatherAloneKeepsTheWrittenSkyAndWindCanBeSet) {
    RenderSettings s;
    s.weather = "snow";
    s.wind = 0.2f;
    SceneLook k = ResolveLook(s);
    // With no time of day set, the weather brings its snow but leaves the written zenith colour
    // alone.
    EXPECT_EQ(k.zenith, s.skyZenithColor);
    EXPECT_EQ(k.precipitation, Precipitation::Snow);
    EXPECT_FLOAT_EQ(k.wind, 0.2f);
    // Wind above the range is cut to 1, while 0.2 above passed through as written.
    s.wind = 5;
    EXPECT_FLOAT_EQ(ResolveLook(s).wind, 1.0f);
}

TEST(SceneLook, NamesAreKnownOrNot) {
    for (const char* n : {"dawn", "morning", "noon", "dusk", "night"}) EXPECT_TRUE(IsTimeOfDay(n)) << n;
    for (const char* n : {"clear", "cloudy", "overcast", "mist", "rain", "snow"}) EXPECT_TRUE(IsWeather(n)) << n;
    // "snow" is a weather as well as a biome, so a name's meaning depends on which function is
    // asked.
    for (const char* n : {"meadow", "pine", "savanna", "wetland", "snow", "autumn"}) EXPECT_TRUE(IsBiome(n)) << n;
    // Matching is exact: a capital letter or an empty name is refused by all three.
    for (const char* n : {"", "Noon", "fog", "desert"}) {
        EXPECT_FALSE(IsTimeOfDay(n)) << n;
        EXPECT_FALSE(IsWeather(n)) << n;
        EXPECT_FALSE(IsBiome(n)) << n;
    }
}

TEST(SceneLook, EveryBiomeHasItsOwnGround) {
    // Has to be kept in step with the known biomes by hand; one missing from this list is not
    // compared.
    const char* names[] = {"meadow", "pine", "savanna", "wetland", "snow", "autumn"};
    for (const char* a : names)
        for (const char* b : names)
            if (std::string(a) != b) {
                // Only the low ground colour has to differ between biomes. Comparing through
                // std::string above matters, as two char pointers would be compared by address.
                EXPECT_NE(PaletteFor(a).low, PaletteFor(b).low) << a << " " << b;
            }
    // An unknown biome falls back to the meadow's ground instead of failing.
    EXPECT_EQ(PaletteFor("unknown").low, PaletteFor("meadow").low);
    // Snow is white, savanna straw yellow, a meadow green.
    EXPECT_GT(Brightness(PaletteFor("snow").low), 2.4f);
    // Straw yellow here means red clearly above blue, by more than 0.2.
    EXPECT_GT(PaletteFor("savanna").low.r, PaletteFor("savanna").low.b + 0.2f);
    EXPECT_GT(PaletteFor("meadow").low.g, PaletteFor("meadow").low.r);
}

}  // namespace
}  // namespace tg
