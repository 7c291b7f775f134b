#pragma once
// The look fields FPSController and MouseLooking share, and the last part of their look step: the yaw wrap,
// the limits, the orientation from yaw, pitch and recoil, and the breath factor's relaxing. Angles are
// degrees.
#include "platform/core/math.h"
#include "platform/scene/fields.h"

namespace tg {
class Transform;
}

namespace game {

struct LookTuning {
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

    // The fields above, in this order.
    void LookFields(tg::Fields& f);
    // A yaw of a whole turn snaps yaw and target to 0; the limits hold; `target`'s local orientation becomes
    // originalRotation x yaw x (pitch + recoil, added after the limit); the breath factor moves 1/10 of
    // the way to its target.
    void HoldView(tg::Transform& target);

    // Wraps once by 360 (below -360 up, then above 360 down) and clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
