#pragma once
// Birds that take off at the alarm.
//   Fly      sits still (its walker off) until the level is alarmed, then lets its walker fly it round its
//            patrol points (at the alarm pace, 2.5 times the walking speed).
//   FlyFire  the same, but until then its `animationScript` flies the bird's scripted path instead.
// Neither takes off while the score pause is up. A missing walker or script is simply not switched.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class PatrolBehavior;
class animationScript;

class Fly : public tg::Behaviour {
public:
    tg::Ref<PatrolBehavior> pbehavior;

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
};

class FlyFire : public tg::Behaviour {
public:
    tg::Ref<PatrolBehavior> pbehavior;
    tg::Ref<animationScript> anim;

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
