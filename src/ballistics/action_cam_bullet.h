#pragma once
// The bullet cam: a bullet object carrying its own camera rig (ActionCam on a child camera) that plays a
// fixed scene from the shot to the impact. Spawned, it drops the game into slow motion (/15); after the
// first 5 units time speeds up (x20) and then eases towards 0.33 as the bullet nears its target; 6 units
// short it places the closing camera (off), 2.5 short it freezes for the rig camera's orbit; released, it
// is pushed on with the closing camera showing; at the target the impact effect, sound and shake play, and
// 1 s of game time later the kill cam ends (screen, time and physics step back, rig removed).
//
// The bullet cam deals no damage itself. It may carry a payload: a held copy of the plain bullet that the
// spawner replaced (bullet_cam_spawner.h). At the impact the payload is released just short of the struck
// zone (where it stands now, if it moved) and strikes it like any bullet: the animal takes that one hit.
//
// Stages run on path length; a pause (either panel) freezes them and the time scale (slow_motion_pause.h).
// The physics step follows the time scale from the step in force at the spawn, never a fixed 0.02.
#include "ballistics/slow_motion_pause.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/asset.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
struct AudioClip;
}

namespace game {

class ActionCamBullet : public tg::Behaviour {
public:
    float targetDistance = 0.0f;   // spawn point to target; set by SetDistance
    float distanceCovered = 0.0f;  // path flown so far
    float bulletFirstDist = 5.0f;  // path after which time speeds up again
    tg::Vector3 currentPos, prevPos;
    tg::Vector3 lerpCurrentPos, lerpPrevPos;  // positions at the current and previous slow-down steps
    tg::TemplateRef styleCam;      // the closing camera (a camera and a CameraShake)
    tg::TemplateRef bulletSpark;   // spark effect at the start
    tg::TemplateRef hitEffect;     // impact effect
    tg::Asset<tg::AudioClip> bulletTimeFX;  // played at the start
    tg::Asset<tg::AudioClip> bulletHitFX;   // played at the impact
    tg::Ref<tg::GameObject> style;  // the spawned closing camera
    tg::RaycastHit target;          // point and distance of the target's hit (its pointers are cleared)
    bool stopBulletEff = false;     // frozen for the orbit
    bool addforce = false;          // pushed forward every physics step
    bool NlerpTime = false;         // the smooth slow-down runs
    bool enableLerping = false;     // time has been sped up after the first stretch
    bool newCam = false;            // the closing camera has been spawned
    bool dead = false;              // the impact has happened

    // The payload (see above): the held plain bullet, the zone it will strike, where that zone stood at
    // the shot and where the shot was fired from.
    tg::Ref<tg::GameObject> payload;
    tg::Ref<tg::GameObject> payloadZone;
    tg::Vector3 zoneAtShot;
    tg::Vector3 shotFrom;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;  // the push after the orbit (per step, so it is the same at any frame rate)

    // For the spawner, before the first frame: the target's hit (its distance and point).
    void SetDistance(const tg::RaycastHit& hit);
    void StopBullet();
    void ReleaseBullet();
    void StyleCamActive();
    void AddForceAgain();
    void NewCam();
    // The slow-down step; a remaining distance of 0 or less changes nothing.
    void NegativeTimeLerp(float distanceToTarget);
    void CallKillCam();

    // The physics step in force when the bullet cam was spawned.
    float normalStep() const { return normalStep_; }

private:
    void SetScale(float scale);
    void PlayOnGun(const tg::Asset<tg::AudioClip>& clip);
    void Impact();
    void ReleasePayload();
    SlowMotionPause pause_;
    float normalStep_ = 0.02f;
};

}  // namespace game
