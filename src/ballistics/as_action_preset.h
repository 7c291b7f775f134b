#pragma once
// A way of filming one shot. The director hands a preset to every new bullet; the bullet reports its
// events to it, and the preset answers by steering the director (where the camera stands, what it follows
// and aims at, when it takes the screen and how slow the game runs). This base keeps the director's
// record of what was seen and struck; the concrete presets (action_presets.h) choose the shots and end
// each report by calling this base version.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
class GameObject;
}

namespace game {

class AS_ActionCamera;
class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public tg::Behaviour {
public:
    tg::Ref<AS_ActionCamera> ActionCam;  // the scene's director, or none: then every report does nothing

    void fields(tg::Fields& f) override;
    void Start() override;  // takes the scene's director, like Initialize
    // Takes the scene's director as its own (the director calls this on its presets when it first runs).
    void Initialize();

    // At the bullet's creation, before its flight direction is final. `bullet` is the bullet object.
    virtual void Shoot(tg::GameObject* bullet);
    // A zone seen ahead at the bullet's first update (`point`: world point where the ray met it).
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point);
    // A zone seen ahead during flight; arrives every physics step while it stays in view.
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point);
    // A zone struck during flight (never for strikes of the first update).
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point);
    // The bullet has ended (it stays in the scene 3 s more). A bullet that struck nothing clears the shot.
    virtual void OnBulletDestroy();
};

}  // namespace game
