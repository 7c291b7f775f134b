#pragma once
// A practice target that stands itself up again: once `Target` is turned from its starting rotation it is
// put back to its starting pose about 5 s later (5 x the time scale at the moment of the test, game time).
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class DummyTarget : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> Target;  // set in the scene; nothing happens without it
    tg::Vector3 positionTemp;        // world position of Target at the first run
    tg::Quaternion rotationTemp;     // world rotation of Target at the first run
    float timeTemp = 0.0f;           // game seconds: first run, then when the knock-over was noticed
    bool hited = false;              // knocked over, waiting to be reset

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
