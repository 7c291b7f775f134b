#pragma once
// Holds an object at the orientation it had when it first ran, tilted up by a recoil pitch given through
// Stun that dies away by 1/20 per frame. It reads no input; the tuning fields mirror FPSController's and
// are kept for scenes that set them. Angles in degrees.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/fields.h"
#include "player/touch_screen_val.h"

namespace game {

class MouseLooking : public tg::Behaviour {
public:
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float delayMouse = 3.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    tg::Quaternion originalRotation;
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    float stunY = 0.0f;
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
    TouchScreenVal touch;  // never consulted

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
