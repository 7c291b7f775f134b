#pragma once
// A short, decaying jolt of the object's pose (the bullet cam's closing camera at the impact). The pose
// captured when a shake starts is put back exactly when it ends, and a shake started during another
// keeps the first capture, so repeated shakes never drift. The jolt decays per 1/60 s of game time, so it
// lasts the same at any frame rate and stands still while the game is paused.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {
class Fields;
}

namespace game {

class CameraShake : public tg::Behaviour {
public:
    tg::Vector3 originPosition;     // world position captured at the start
    tg::Quaternion originRotation;  // world orientation captured at the start
    float shake_intensity = 0.0f;   // the shake runs while above 0
    float shake_decay = 0.0f;       // taken off the strength per 1/60 s

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Update() override;

    // Starts a shake (or restarts a running one at full strength from the pose captured first).
    void Shake();
    bool shaking() const { return shake_intensity > 0.0f; }
};

}  // namespace game
