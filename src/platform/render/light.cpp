/*
 * Registers the light and the scene's render settings as components, hands their members to Fields
 * by name, and checks the settings' names when the component wakes. A light joins Instances<Light>
 * in its constructor and leaves it in its destructor, so the two calls must stay paired.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/instances.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_look.h"
#include "platform/core/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(Light, "Light");
TG_REGISTER_COMPONENT(RenderSettings, "RenderSettings");

Light::Light() { Instances<Light>::Add(this); }
Light::~Light() { Instances<Light>::Remove(this); }

void Light::fields(Fields& f) {
    // The names stand in the order of LightType's enumerators; keep the two in step.
    f.Enum("lightType", type, {"Directional", "Point", "Spot"});  // "type" names the component in files
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("spotAngle", spotAngle);
}

void RenderSettings::fields(Fields& f) {
    f("ambientLight", ambientLight);
    f("fog", fog);
    f.Enum("fogMode", fogMode, {"Linear", "Exponential"});
    f("fogColor", fogColor);
    f("fogDensity", fogDensity);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
    f("skyZenithColor", skyZenithColor);
    f("skyHorizonColor", skyHorizonColor);
    f("skyGroundColor", skyGroundColor);
    f("timeOfDay", timeOfDay);
    f("weather", weather);
    f("biome", biome);
    f("wind", wind);
}

void RenderSettings::Awake() {
    // An empty name passes without a message. An unknown one is only logged: its value stays as it
    // is and the next check still runs.
    auto check = [](const std::string& value, bool known, const char* field) {
        if (!value.empty() && !known) Log("RenderSettings: unknown " + std::string(field) + " \"" + value + "\"");
    };
    check(timeOfDay, IsTimeOfDay(timeOfDay), "timeOfDay");
    check(weather, IsWeather(weather), "weather");
    check(biome, IsBiome(biome), "biome");
}

RenderSettings* RenderSettings::Find(const Engine& engine) {
    // Nothing is cached here, so each call asks the engine again.
    return engine.FindObjectOfType<RenderSettings>();
}

}  // namespace tg
