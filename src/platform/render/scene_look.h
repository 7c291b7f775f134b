#pragma once
// The look of a scene's light and air, worked out from its RenderSettings: either the colours written in the
// file, or a named time of day and weather (RenderSettings.timeOfDay / .weather) that set sky, sun, ambient,
// fog, clouds and falling rain or snow together, and a biome that picks the ground and tree palette.
// Render-module internal; pure data, so tests read it headless.
#include <string>

#include "platform/core/math.h"
#include "platform/render/render_settings.h"

namespace tg {

enum class Precipitation : int { None, Rain, Snow };

struct SceneLook {
    Color zenith, horizon, ground;   // sky gradient
    Color ambient;
    Color fogColor;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    float fogStart = 50, fogEnd = 300, fogDensity = 0.01f;
    bool presetSun = false;          // true: the sun's colour is `sun` (its Light gives direction only)
    Color sun = Color::white();
    float sunDisc = 1;               // 0 hides the sun's disc and glow (overcast), 1 full
    float clouds = 0;                // 0 clear sky .. 1 covered
    Color cloudLit = Color::white(), cloudShade{0.7f, 0.72f, 0.78f, 1};
    Precipitation precipitation = Precipitation::None;
    float wind = 0.5f;               // sway of grass and tree tops, 0 still .. 1 gusty
};

// Ground and tree colours of a biome.
struct BiomePalette {
    Color low, high, slope, path, patch;  // grass in hollows and on tops, steep ground, paths, darker patches
    Color leaves, leaves2, bark;
    int treeKind = 0;                     // 0 pines, 1 round broadleaves, 2 flat-topped acacias
    int treeMix = 0;                      // second kind mixed in (same as treeKind: none)
};

// The names the fields take; false for an empty or unknown name.
bool IsTimeOfDay(const std::string& name);   // "dawn", "morning", "noon", "dusk", "night"
bool IsWeather(const std::string& name);     // "clear", "cloudy", "overcast", "mist", "rain", "snow"
bool IsBiome(const std::string& name);       // "meadow", "pine", "savanna", "wetland", "snow", "autumn"

// Unknown names count as unset: the written colours (time of day), "clear" (weather), "meadow" (biome).
SceneLook ResolveLook(const RenderSettings& settings);
BiomePalette PaletteFor(const std::string& biome);

}  // namespace tg
