/*
 * Turns render settings into one SceneLook and a biome name into a palette, keeping no state
 * between calls. ResolveLook starts from the written colours, then either lays a time-of-day row
 * over them and lets ApplyWeather bend the result, or, with a weather alone, runs ApplyWeather on
 * a copy and takes over just the cloud, precipitation, sun-disc and wind values. Wind from the
 * settings comes last and so wins over the weather's. Names must match exactly, case included; an
 * unknown one falls back to a default.
 */
#include "platform/render/scene_look.h"

#include <algorithm>
#include <array>

namespace tg {
namespace {

// Rows are filled by position, so swapping two members of one type here would quietly swap their
// values throughout kTimes.
struct TimeOfDay {
    const char* name;
    Color zenith, horizon, ground, ambient, sun;
    float fogStart, fogEnd, sunDisc;
};

// Warm and low at the ends of the day, white and high at noon, a cold moon at night.
const std::array<TimeOfDay, 5> kTimes{{
    {"dawn", {0.34f, 0.42f, 0.68f, 1}, {0.98f, 0.74f, 0.60f, 1}, {0.45f, 0.40f, 0.36f, 1}, {0.48f, 0.43f, 0.48f, 1},
     {1.05f, 0.76f, 0.54f, 1}, 80, 400, 1},
    {"morning", {0.26f, 0.48f, 0.84f, 1}, {0.80f, 0.85f, 0.88f, 1}, {0.50f, 0.50f, 0.44f, 1}, {0.44f, 0.46f, 0.50f, 1},
     {1.05f, 0.94f, 0.80f, 1}, 100, 440, 1},
    {"noon", {0.18f, 0.42f, 0.84f, 1}, {0.72f, 0.83f, 0.93f, 1}, {0.50f, 0.52f, 0.45f, 1}, {0.42f, 0.45f, 0.50f, 1},
     {1.05f, 1.00f, 0.92f, 1}, 120, 460, 1},
    {"dusk", {0.18f, 0.18f, 0.42f, 1}, {0.98f, 0.56f, 0.38f, 1}, {0.34f, 0.28f, 0.28f, 1}, {0.40f, 0.33f, 0.42f, 1},
     {1.05f, 0.56f, 0.34f, 1}, 70, 380, 1},
    {"night", {0.03f, 0.05f, 0.14f, 1}, {0.15f, 0.19f, 0.31f, 1}, {0.08f, 0.09f, 0.10f, 1}, {0.26f, 0.30f, 0.42f, 1},
     {0.45f, 0.52f, 0.70f, 1}, 50, 300, 0.6f},
}};

// A name added here without a branch in ApplyWeather passes IsWeather but looks like "clear".
const std::array<const char*, 6> kWeathers{"clear", "cloudy", "overcast", "mist", "rain", "snow"};
// PaletteFor makes its own comparisons and does not read this list: a name added here alone would
// pass IsBiome yet get the meadow palette.
const std::array<const char*, 6> kBiomes{"meadow", "pine", "savanna", "wetland", "snow", "autumn"};

template <class List> bool InList(const List& list, const std::string& name) {
    // `name` is a std::string, so == compares characters, not pointers.
    return std::any_of(list.begin(), list.end(), [&](const char* n) { return name == n; });
}

// Blends a colour towards the grey of its own luminance. Brightness scales only that grey, not the
// share of the colour that stays: white with amount 0.75 and brightness 0.62 comes out at 0.715,
// not 0.62.
Color Grey(Color c, float amount, float brightness) {
    const float l = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * brightness;
    return Color::Lerp(c, Color{l, l, l, 1}, amount);
}

// Leaves sun, presetSun and sunDisc at their defaults, so without a time of day the Light keeps
// its own colour.
SceneLook FromColours(const RenderSettings& s) {
    SceneLook k;
    k.zenith = s.skyZenithColor;
    k.horizon = s.skyHorizonColor;
    k.ground = s.skyGroundColor;
    k.ambient = s.ambientLight;
    k.fogColor = s.fogColor;
    k.fog = s.fog;
    k.fogMode = s.fogMode;
    k.fogStart = s.fogStartDistance;
    k.fogEnd = s.fogEndDistance;
    k.fogDensity = s.fogDensity;
    k.clouds = 0.3f;
    return k;
}

// Changes k in place, mostly by scaling what is there, so run it once on a fresh look: a second
// "rain" would shorten the fog again.
void ApplyWeather(SceneLook& k, const std::string& weather) {
    if (weather == "cloudy") {
        k.clouds = 0.75f;
        k.sun = k.sun * 0.85f;
    } else if (weather == "overcast" || weather == "rain" || weather == "snow") {
        const bool rain = weather == "rain", snow = weather == "snow";
        // Above 1 for snow, so its grey is a touch brighter than the colour it replaces, while
        // rain's is clearly darker.
        const float dim = rain ? 0.62f : snow ? 1.02f : 0.85f;
        k.zenith = Grey(k.zenith, 0.8f, dim * 1.05f);
        k.horizon = Grey(k.horizon, 0.75f, dim);
        k.ground = Grey(k.ground, 0.6f, dim);
        k.ambient = Grey(k.ambient, 0.5f, 1.0f) * 1.25f;
        k.sun = Grey(k.sun, 0.5f, 1.0f) * (rain ? 0.3f : 0.4f);
        k.sunDisc = 0;
        k.clouds = 1;
        // Factors on the hour's own fog: noon's 120 to 460 becomes 36 to 253 in rain and 30 to 230
        // in snow.
        k.fogStart *= rain ? 0.3f : snow ? 0.25f : 0.6f;
        k.fogEnd *= rain ? 0.55f : snow ? 0.5f : 0.8f;
        k.precipitation = rain ? Precipitation::Rain : snow ? Precipitation::Snow : Precipitation::None;
    } else if (weather == "mist") {
        k.horizon = Color::Lerp(k.horizon, Color{0.86f, 0.87f, 0.88f, 1}, 0.55f);
        // Has to follow the blend above, so that the ground takes the misted horizon and no edge
        // shows between them.
        k.ground = k.horizon;
        k.ambient = k.ambient * 1.15f;
        k.sun = k.sun * 0.55f;
        k.sunDisc = 0.45f;
        k.clouds = 0.4f;
        // Fixed distances, unlike the factors above: mist is equally thick at every hour.
        k.fogStart = 12;
        k.fogEnd = 170;
    } else {
        k.clouds = 0.3f;
    }
    k.ambient.a = k.sun.a = 1;
    // Clouds take the light of the hour: lit by the sun above, the sky's colour underneath.
    // ... and no brighter than the sky they hang in (grey at night, not white).
    const float skyLight = Mathf::Clamp01(0.35f + 2.0f * (k.zenith.r * 0.3f + k.zenith.g * 0.59f + k.zenith.b * 0.11f));
    // Reads the zenith after the weather has greyed it. Under a clear sky noon's luminance of
    // 0.394 clamps skyLight to 1, while night's 0.054 gives about 0.46. A hidden sun disc takes
    // the result down by a further 0.85.
    k.cloudLit = Color::Lerp(Color::white(), k.sun, 0.35f) * ((k.sunDisc > 0 ? 1.0f : 0.85f) * skyLight);
    k.cloudShade = Color::Lerp(k.horizon, k.zenith, 0.3f) * 0.85f;
    k.cloudLit.a = k.cloudShade.a = 1;
    // Clear, mist and overcast share the last value.
    const float windOf = weather == "rain" ? 0.9f : weather == "snow" ? 0.6f : weather == "cloudy" ? 0.7f : 0.45f;
    k.wind = windOf;
}

}  // namespace

bool IsTimeOfDay(const std::string& name) {
    return std::any_of(kTimes.begin(), kTimes.end(), [&](const TimeOfDay& t) { return name == t.name; });
}
bool IsWeather(const std::string& name) { return InList(kWeathers, name); }
bool IsBiome(const std::string& name) { return InList(kBiomes, name); }

SceneLook ResolveLook(const RenderSettings& s) {
    auto time = std::find_if(kTimes.begin(), kTimes.end(), [&](const TimeOfDay& t) { return s.timeOfDay == t.name; });
    SceneLook k = FromColours(s);
    if (time != kTimes.end()) {
        k.zenith = time->zenith;
        k.horizon = time->horizon;
        k.ground = time->ground;
        k.ambient = time->ambient;
        k.sun = time->sun;
        k.presetSun = true;
        k.sunDisc = time->sunDisc;
        k.fog = true;
        k.fogMode = FogMode::Linear;
        k.fogStart = time->fogStart;
        k.fogEnd = time->fogEnd;
        // "clear" still has to run when no weather is named, since it sets the cloud colours and
        // wind for the hour.
        ApplyWeather(k, IsWeather(s.weather) ? s.weather : "clear");
        k.fogColor = k.horizon;  // the far land melts into the sky at eye level
    } else if (IsWeather(s.weather)) {
        // Weather alone keeps the written colours but brings its clouds and rain or snow.
        SceneLook w = k;
        // No time of day was set, so w.sun starts as the default white and tints the clouds with
        // no hue; the colours and fog changed in w are dropped.
        ApplyWeather(w, s.weather);
        k.clouds = w.clouds;
        k.cloudLit = w.cloudLit;
        k.cloudShade = w.cloudShade;
        k.precipitation = w.precipitation;
        k.sunDisc = w.sunDisc;
        k.wind = w.wind;
    }
    // Negative means unset and keeps the weather's wind; 0 is a real value, still air. Anything
    // over 1 is capped, so 1.7 gives 1.
    if (s.wind >= 0) k.wind = std::min(s.wind, 1.0f);
    return k;
}

BiomePalette PaletteFor(const std::string& biome) {
    // low, high, slope, path, patch, leaves, leaves2, bark, tree kind, mixed kind
    if (biome == "pine")
        return {{0.28f, 0.42f, 0.22f, 1}, {0.40f, 0.50f, 0.28f, 1}, {0.44f, 0.42f, 0.38f, 1}, {0.52f, 0.44f, 0.32f, 1},
                {0.24f, 0.34f, 0.20f, 1}, {0.12f, 0.28f, 0.17f, 1}, {0.17f, 0.35f, 0.21f, 1}, {0.32f, 0.22f, 0.15f, 1},
                0, 0};
    if (biome == "savanna")
        return {{0.62f, 0.58f, 0.30f, 1}, {0.78f, 0.68f, 0.38f, 1}, {0.66f, 0.46f, 0.30f, 1}, {0.80f, 0.62f, 0.44f, 1},
                {0.52f, 0.52f, 0.26f, 1}, {0.34f, 0.44f, 0.20f, 1}, {0.42f, 0.50f, 0.22f, 1}, {0.38f, 0.28f, 0.20f, 1},
                2, 1};
    if (biome == "wetland")
        return {{0.26f, 0.44f, 0.30f, 1}, {0.42f, 0.56f, 0.30f, 1}, {0.38f, 0.36f, 0.28f, 1}, {0.46f, 0.42f, 0.30f, 1},
                {0.22f, 0.36f, 0.28f, 1}, {0.20f, 0.38f, 0.22f, 1}, {0.28f, 0.46f, 0.24f, 1}, {0.30f, 0.24f, 0.18f, 1},
                1, 0};
    if (biome == "snow")
        return {{0.86f, 0.89f, 0.94f, 1}, {0.95f, 0.96f, 0.98f, 1}, {0.50f, 0.50f, 0.54f, 1}, {0.74f, 0.76f, 0.80f, 1},
                {0.78f, 0.82f, 0.90f, 1}, {0.16f, 0.28f, 0.24f, 1}, {0.70f, 0.76f, 0.78f, 1}, {0.30f, 0.24f, 0.20f, 1},
                0, 0};
    if (biome == "autumn")
        return {{0.46f, 0.50f, 0.24f, 1}, {0.62f, 0.56f, 0.28f, 1}, {0.50f, 0.42f, 0.32f, 1}, {0.60f, 0.48f, 0.34f, 1},
                {0.40f, 0.40f, 0.20f, 1}, {0.78f, 0.40f, 0.12f, 1}, {0.86f, 0.62f, 0.18f, 1}, {0.34f, 0.24f, 0.16f, 1},
                1, 0};
    // meadow
    return {{0.36f, 0.54f, 0.22f, 1}, {0.50f, 0.64f, 0.30f, 1}, {0.50f, 0.44f, 0.32f, 1}, {0.66f, 0.58f, 0.40f, 1},
            {0.30f, 0.46f, 0.20f, 1}, {0.16f, 0.34f, 0.17f, 1}, {0.30f, 0.46f, 0.20f, 1}, {0.36f, 0.25f, 0.16f, 1},
            1, 0};
}

}  // namespace tg
