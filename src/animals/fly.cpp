/*
 * Switches a bird from waiting to flying through the `enabled` flags of other components: Start
 * sets the waiting state and Update polls two shared flags. Nothing here switches back, so a pause
 * or a cleared alarm after the take-off leaves the walker enabled.
 */
#include "animals/fly.h"

#include "animals/animation_script.h"
#include "animals/patrol_behavior.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(Fly, "Fly");
TG_REGISTER_COMPONENT(FlyFire, "FlyFire");

namespace {
bool TakeOffNow() { return !ScoreShared::isPausee && FPSInputControllerShared::attack; }
}  // namespace

void Fly::fields(tg::Fields& f) { f("pbehavior", pbehavior); }

void Fly::Start() {
    if (pbehavior) pbehavior->enabled = false;
}

void Fly::Update() {
    if (TakeOffNow() && pbehavior) pbehavior->enabled = true;
}

void FlyFire::fields(tg::Fields& f) {
    f("pbehavior", pbehavior);
    f("anim", anim);
}

void FlyFire::Start() {
    if (pbehavior) pbehavior->enabled = false;
    if (anim) anim->enabled = true;
}

void FlyFire::Update() {
    // Until the take-off this leaves both components as Start set them.
    if (!TakeOffNow()) return;
    if (pbehavior) pbehavior->enabled = true;
    if (anim) anim->enabled = false;
}

}  // namespace game
