/*
 * Turns a bullet's reports into the director's record of the shot. Sightings and strikes set a
 * flag and pass on the target's top object, and the end-of-bullet report reads the strike flag to
 * decide whether the shot is dropped.
 */
#include "ballistics/as_action_preset.h"

#include "ballistics/as_action_camera.h"
#include "ballistics/as_bullet_hiter.h"
#include "platform/core/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(AS_ActionPreset, "AS_ActionPreset");

void AS_ActionPreset::fields(tg::Fields& f) { f("ActionCam", ActionCam); }

void AS_ActionPreset::Start() { Initialize(); }

void AS_ActionPreset::Initialize() { ActionCam = FindObjectOfType<AS_ActionCamera>(); }

void AS_ActionPreset::Shoot(tg::GameObject*) {}

void AS_ActionPreset::FirstDetected(AS_Bullet&, AS_BulletHiter& target, tg::Vector3) {
    if (!ActionCam) return;
    ActionCam->Detected = true;
    ActionCam->ObjectLookAtRoot = target.RootObject;
}

// The qualified call runs this base version even when a derived preset overrides FirstDetected.
void AS_ActionPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter& target, tg::Vector3) {
    if (!ActionCam) return;
    ActionCam->HitTarget = true;
    ActionCam->ObjectLookAtRoot = target.RootObject;
}

// A recorded strike leaves the shot running, so the director ends it by its own clock.
void AS_ActionPreset::OnBulletDestroy() {
    if (!ActionCam || ActionCam->HitTarget) return;
    ActionCam->ClearTarget();
    ActionCam->timeScaleTarget = 1.0f;
}

}  // namespace game
