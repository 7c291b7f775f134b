/*
 * Turns mouse input into a smoothed view direction and gives the camera its bob and kick. Update
 * adds input and sway to a target angle, lets the view trail behind it and hands the result to
 * HoldView. FixedUpdate moves the camera around the rest pose that Start captured, so Start must
 * come first.
 */
#include "player/fps_controller.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(FPSController, "FPSController");

void FPSController::fields(tg::Fields& f) {
    f("motor", motor);
    f("mouseDirection", mouseDirection);
    f("FPSCamera", FPSCamera);
    f("FPSmain", FPSmain);
    f("GunView", GunView);
    f("sensitivityXMult", sensitivityXMult);
    f("sensitivityYMult", sensitivityYMult);
    LookFields(f);
    f("direction", direction);
    f("rotationDif", rotationDif);
    f("lastRotation", lastRotation);
    f("localCameraPositionTemp", localCameraPositionTemp);
    f("localCameraRotationTemp", localCameraRotationTemp);
    f("localCameraRotationOffset", localCameraRotationOffset);
}

void FPSController::Start() {
    if (!FPSCamera) {
        // Only a fallback: it takes the first camera found under the children when the scene names
        // none.
        for (tg::Transform* child : transform()->children()) {
            if (auto* cam = child->gameObject()->GetComponentInChildren<tg::Camera>()) {
                FPSCamera = cam;
                break;
            }
        }
    }
    if (FPSCamera) {
        localCameraPositionTemp = FPSCamera->transform()->localPosition();
        localCameraRotationTemp = FPSCamera->transform()->localRotation();
    }
    // Unlike the camera, a motor loaded from the scene is replaced by what this object carries.
    motor = GetComponent<tg::CharacterMotor>();
    // Keeps physics from turning the body, which the look code steers; the other constraints stay.
    if (auto* body = GetComponent<tg::RigidBody>()) body->constraints |= tg::FreezeRotation;
    originalRotation = transform()->localRotation();
}

void FPSController::Update() {
    const float dt = Time().deltaTime;
    const float s = Time().timeScale;

    // Eases back to 1 after Boost: a value of 2 at 0.02 seconds becomes 1.98.
    if (motor) motor->boostMults += (1.0f - motor->boostMults) * dt;
    stunY += (0.0f - stunY) / 20.0f;

    if (Noise) {
        const float t = Time().time;
        const float rx = static_cast<float>(Rand().Range(-10, 10));
        const float ry = static_cast<float>(Rand().Range(-10, 10));
        // The random goal is at most twice noiseX in size, and only a hundredth of the gap is
        // covered per frame, so the sway drifts instead of jittering.
        noisedeltaX += s * (noiseX * (std::cos(t) * rx / 5.0f) - noisedeltaX) / 100.0f;
        noisedeltaY += s * (noiseY * (std::sin(t) * ry / 5.0f) - noisedeltaY) / 100.0f;
    } else {
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
    }

    // The sway moves the aim point itself, not just the picture.
    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;

    // The view covers 1 / delayMouse of the gap each frame: a gap of 10 with a delay of 5 moves it
    // by 2. Time scale 0 holds it still.
    rotationX += (rotationXtemp - rotationX) / delayMouse * s;
    rotationY += (rotationYtemp - rotationY) / delayMouse * s;

    HoldView(FPSmain ? *FPSmain->transform() : *transform());

    if (FPSCamera) {
        const tg::Vector3 now = FPSCamera->transform()->eulerAngles();
        rotationDif = now - lastRotation;
        lastRotation = now;
    }
}

void FPSController::FixedUpdate() {
    if (!FPSCamera) return;  // no rest pose was captured
    const float dt = Time().deltaTime;
    const float f = Time().fixedTime;

    // v is half the motor's speed, so the steps below begin above speeds of 2 and 6.
    const float v = motor ? motor->velocity().magnitude() * 0.5f : 0.0f;
    float a = 1.0f, k = 0.0f;
    if (v > 3.0f) {
        a = 2.0f;
        k = 1.8f;
    } else if (v > 1.0f) {
        k = 1.0f;
    }

    localCameraRotationOffset = tg::Vector3::Lerp(localCameraRotationOffset, tg::Vector3::zero(), 3.0f * dt);

    tg::Transform* cam = FPSCamera->transform();
    // At rest k is 0, which leaves a steady rise of 0.3 and no swing. The fastest step doubles the
    // swing, to 0.4 sideways and 0.6 up and down.
    const tg::Vector3 bob{a * std::sin(k * f * 5.0f) * 0.2f, a * std::cos(k * f * 10.0f) * 0.3f, 0.0f};
    cam->SetLocalPosition(tg::Vector3::Lerp(cam->localPosition(), localCameraPositionTemp + bob, 3.0f * dt));
    // The kick is added to the rest angles, not the current ones, so repeated kicks do not pile up
    // in the camera's pose.
    const tg::Quaternion kicked =
        tg::Quaternion::Euler(localCameraRotationTemp.eulerAngles() + localCameraRotationOffset);
    cam->SetLocalRotation(tg::Quaternion::Lerp(cam->localRotation(), kicked, 3.0f * dt));
}

void FPSController::Boost(float mult) {
    if (motor) motor->boostMults = mult;
}

// The argument is the wanted visibility: true enables GunView, false disables it.
void FPSController::HideGun(bool visible) {
    if (GunView) GunView->enabled = visible;
}

}  // namespace game
