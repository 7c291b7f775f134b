// The shot on film in the state dump, as "cinematics": the director's state (absent without one) and the
// live bullet cam's (absent when none flies). Dump only: the hash covers the objects themselves.
#include "ballistics/action_cam_bullet.h"
#include "ballistics/as_action_camera.h"
#include "platform/core/engine.h"
#include "platform/core/state_sections.h"

namespace game {
namespace {

void FillCinematics(tg::Engine& engine, tg::StateNode& out) {
    if (const AS_ActionCamera* d = engine.FindObjectOfType<AS_ActionCamera>()) {
        auto& n = out.Object("director");
        n.Set("filming", d->cameraTemp);
        n.Set("inAction", d->InAction);
        n.Set("slowMotion", d->drivingTime());
        n.Set("timeScaleTarget", d->timeScaleTarget);
        n.Set("presetIndex", d->PresetIndex);
    }
    if (const ActionCamBullet* b = engine.FindObjectOfType<ActionCamBullet>()) {
        auto& n = out.Object("bulletCam");
        n.Set("distanceCovered", b->distanceCovered);
        n.Set("targetDistance", b->targetDistance);
        n.Set("frozen", b->stopBulletEff && !b->addforce);
        n.Set("impact", b->dead);
    }
}

const bool kRegistered = tg::RegisterStateSection("cinematics", tg::StateUse::DumpOnly, FillCinematics);

}  // namespace
}  // namespace game
