#pragma once
// Holds an object at the orientation it had when it first ran, tilted up by a recoil pitch given through
// Stun that dies away by 1/20 per frame. It reads no input; its tuning fields are FPSController's
// (LookTuning), kept for scenes that set them. Angles in degrees.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/fields.h"
#include "player/look_tuning.h"
#include "player/touch_screen_val.h"

namespace game {

class MouseLooking : public tg::Behaviour, public LookTuning {
public:
    TouchScreenVal touch;  // never consulted

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
};

}  // namespace game
