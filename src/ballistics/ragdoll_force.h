#pragma once
// Gives a dead body its starting velocity: every rigid body on its object and its (active) children gets
// `startingVelocity` (metres per second, world axes) when the component first runs.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {
class Fields;
}

namespace game {

class RagdollForce : public tg::Behaviour {
public:
    tg::Vector3 startingVelocity;

    void fields(tg::Fields& f) override;
    void Start() override;
};

}  // namespace game
