#pragma once
// A way of filming one shot. The bullet reports its events to the preset the director handed it; what a
// preset does with them is its own business (the concrete presets derive from this).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {
class GameObject;
}

namespace game {

class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public tg::Behaviour {
public:
    // At the bullet's creation, before its flight direction is final. `bullet` is the bullet object.
    virtual void Shoot(tg::GameObject* bullet) = 0;
    // A zone seen ahead at the bullet's first update (`point`: world point where the ray met it).
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) = 0;
    // A zone seen ahead during flight; arrives every physics step while it stays in view.
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) = 0;
    // A zone struck during flight (never for strikes of the first update).
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) = 0;
    // The bullet has ended (it stays in the scene 3 s more).
    virtual void OnBulletDestroy() = 0;
};

}  // namespace game
