/*
 * Turns yaw, pitch and recoil into a local rotation. HoldView wraps and limits the stored angles
 * first, then adds recoil only while building the rotation, so a kick never alters the stored
 * pitch. Moving the angles toward their targets and letting stunY die away are not done here.
 */
#include "player/look_tuning.h"

#include "platform/core/transform.h"

namespace game {

void LookTuning::LookFields(tg::Fields& f) {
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
}

float LookTuning::ClampAngle(float angle, float min, float max) {
    // Adds one turn at most: -400 becomes -40, but -800 becomes -440 and is then held at min.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return tg::Mathf::Clamp(angle, min, max);
}

void LookTuning::HoldView(tg::Transform& target) {
    // Without this, the default limits would stop a steady turn at 360. The target is reset too,
    // or it would pull the yaw back.
    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // The target is limited as well; otherwise it could run past the limit, and input the other
    // way would first have to undo the excess.
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

    // Recoil is added after the limit, so a kick may briefly lift the view above maximumY.
    const tg::Quaternion yaw = tg::Quaternion::AngleAxis(rotationX, tg::Vector3::up());
    const tg::Quaternion pitch = tg::Quaternion::AngleAxis(rotationY + stunY, tg::Vector3::left());
    target.SetLocalRotation(originalRotation * yaw * pitch);

    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;
}

}  // namespace game
