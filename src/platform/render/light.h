#pragma once
// Light: a directional light (shines along its object's forward), or a point or spot light at its object's
// position. The renderer uses the brightest enabled directional light and up to four point/spot lights
// nearest each camera. Intensity multiplies colour; range in metres; spotAngle is the full cone, degrees.
#include "platform/core/component.h"

namespace tg {

enum class LightType : int { Directional, Point, Spot };

class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    void fields(Fields& f) override;
};

}  // namespace tg
