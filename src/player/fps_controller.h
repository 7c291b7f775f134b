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

namespace game {

class FPSController : public tg::Behaviour {
public:
    tg::Ref<tg::CharacterMotor> motor;         // found on this object at first run
    tg::Vector2 mouseDirection;                // this frame's look input: x yaws, y pitches
    tg::Ref<tg::Camera> FPSCamera;             // view camera; default: first camera among the children
    tg::Ref<tg::GameObject> FPSmain;           // optional receiver of the look rotation
    tg::Ref<tg::Camera> GunView;               // weapon camera
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    float sensitivityX = 15.0f;                // degrees of yaw per unit of look input
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float delayMouse = 3.0f;                   // the view covers 1/delayMouse of the gap per frame
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    bool Noise = false;                        // aim sway on
    float rotationX = 0.0f;                    // smoothed yaw
    float rotationY = 0.0f;                    // smoothed pitch
    float rotationXtemp = 0.0f;                // target yaw
    float rotationYtemp = 0.0f;                // target pitch
    tg::Quaternion originalRotation;
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    float stunY = 0.0f;                        // recoil pitch, positive looks up
    float breathHolderValtarget = 1.0f;        // 1 breathing, 0 breath held
    float breathHolderVal = 1.0f;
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

    // Wraps once by 360 (below -360 up, then above 360 down) and clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
