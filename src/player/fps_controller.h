#pragma once
// The player rig's look controller. Each frame it turns the view (the body, or FPSmain when set) from
// mouseDirection with smoothing and limits, adds the recoil pitch stunY and, while Noise is set, a slow aim
// sway scaled by the breath factor; each physics step it bobs the view camera and lets camera kicks die
// away. Angles are degrees; smoothing steps are fractions per call (per frame), several scaled by the global
// time scale. Other player components write its public fields from their Update (see docs/player.md).
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/character_motor.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "player/look_tuning.h"

namespace game {

class FPSController : public tg::Behaviour, public LookTuning {
public:
    tg::Ref<tg::CharacterMotor> motor;         // found on this object at first run
    tg::Vector2 mouseDirection;                // this frame's look input: x yaws, y pitches
    tg::Ref<tg::Camera> FPSCamera;             // view camera; default: first camera among the children
    tg::Ref<tg::GameObject> FPSmain;           // optional receiver of the look rotation
    tg::Ref<tg::Camera> GunView;               // weapon camera
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    tg::Vector3 direction;                     // last movement input (x sideways, z forwards)
    tg::Vector3 rotationDif;                   // view camera's world Euler change over the last frame
    tg::Vector3 lastRotation;
    tg::Vector3 localCameraPositionTemp;       // view camera's rest pose
    tg::Quaternion localCameraRotationTemp;
    tg::Vector3 localCameraRotationOffset;     // camera kick, Euler degrees, dying away

    void fields(tg::Fields& f) override;

    void Start() override;
    void Update() override;       // look step
    void FixedUpdate() override;  // camera bob and kick

    void Move(tg::Vector3 directionVector) { direction = directionVector; }
    void Aim(tg::Vector2 dir) { mouseDirection = dir; }
    void Boost(float mult);
    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }  // replaces any recoil left
    void CameraForceRotation(tg::Vector3 axis) { localCameraRotationOffset = axis; }
    void HideGun(bool visible);
};

}  // namespace game
