#pragma once
// RenderSettings: the scene's ambient light, fog and sky. One per scene (the first live one counts); a
// scene without one gets the defaults below. Fog distances in metres from the camera; fog is linear between
// fogStartDistance and fogEndDistance, or exponential with fogDensity per metre when fogMode is
// "Exponential". Sky colours paint cameras that clear to the skybox: zenith at the top, horizon at eye
// level, ground below the horizon.
//
// The preset: `timeOfDay` ("dawn", "morning", "noon", "dusk", "night") with `weather` ("clear", "cloudy",
// "overcast", "mist", "rain", "snow") replaces every colour and fog distance above and the sun light's
// colour (the Light keeps its direction and intensity, so its rotation still says where the sun stands),
// adds clouds and falling rain or snow. `biome` ("meadow", "pine", "savanna", "wetland", "snow", "autumn")
// picks the terrain's and trees' colours and tree kinds, with or without a time of day. `wind` (0..1, below
// 0: by weather) sways grass and tree tops. docs/render.md has the table.
#include <string>

#include "platform/core/component.h"

namespace tg {

enum class FogMode : int { Linear, Exponential };

class RenderSettings : public Behaviour {
public:
    Color ambientLight{0.35f, 0.38f, 0.42f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.70f, 0.78f, 0.85f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 50.0f;
    float fogEndDistance = 300.0f;
    Color skyZenithColor{0.22f, 0.45f, 0.82f, 1.0f};
    Color skyHorizonColor{0.70f, 0.82f, 0.93f, 1.0f};
    Color skyGroundColor{0.40f, 0.42f, 0.38f, 1.0f};
    std::string timeOfDay;  // empty: the colours above
    std::string weather;    // empty: "clear"
    std::string biome;      // empty: "meadow"
    float wind = -1.0f;

    void Awake() override;  // logs names it does not know

    void fields(Fields& f) override;

    // The scene's settings, or nullptr when it has none.
    static RenderSettings* Find(const Engine& engine);
};

}  // namespace tg
