#include "player/mouse_looking.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/registry.h"
#include "player/fps_controller.h"

namespace game {

TG_REGISTER_COMPONENT(MouseLooking, "MouseLooking");

void MouseLooking::fields(tg::Fields& f) {
    f("sensitivityX", sensitivityX);
    f("sensitivityY", sensitivityY);
    f("minimumX", minimumX);
    f("maximumX", maximumX);
    f("minimumY", minimumY);
    f("maximumY", maximumY);
    f("delayMouse", delayMouse);
    f("noiseX", noiseX);
    f("noiseY", noiseY);
    f("Noise", Noise);
    f("rotationX", rotationX);
    f("rotationY", rotationY);
    f("rotationXtemp", rotationXtemp);
    f("rotationYtemp", rotationYtemp);
    f("originalRotation", originalRotation);
    f("noisedeltaX", noisedeltaX);
    f("noisedeltaY", noisedeltaY);
    f("stunY", stunY);
    f("breathHolderValtarget", breathHolderValtarget);
    f("breathHolderVal", breathHolderVal);
    f("touch", touch);
}

float MouseLooking::ClampAngle(float angle, float min, float max) { return FPSController::ClampAngle(angle, min, max); }

void MouseLooking::Start() {
    if (auto* body = GetComponent<tg::RigidBody>()) body->constraints |= tg::FreezeRotation;
    originalRotation = transform()->localRotation();
}

void MouseLooking::Update() {
    stunY += (0.0f - stunY) / 20.0f;
    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
    const tg::Quaternion yaw = tg::Quaternion::AngleAxis(rotationX, tg::Vector3::up());
    const tg::Quaternion pitch = tg::Quaternion::AngleAxis(rotationY + stunY, tg::Vector3::left());
    transform()->SetLocalRotation(originalRotation * yaw * pitch);
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;
}

}  // namespace game
