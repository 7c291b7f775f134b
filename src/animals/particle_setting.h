#pragma once
// A short-lived effect object: when it first runs it moves by `PositionOffset` and may take a random
// orientation; its light fades by `LightIntensityMult` per second; after `LifeTime` seconds of game time it
// leaves a copy of `SpawnEnd` (when set) in its place and removes itself.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
}

namespace game {

class ParticleSetting : public tg::Behaviour {
public:
    float LightIntensityMult = -0.5f;  // intensity per second
    float LifeTime = 1.0f;             // game seconds
    bool RandomRotation = false;
    tg::Vector3 PositionOffset;
    tg::TemplateRef SpawnEnd;          // may be unset
    float timetemp = 0.0f;             // game clock at the first run

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    bool ended_ = false;
};

}  // namespace game
