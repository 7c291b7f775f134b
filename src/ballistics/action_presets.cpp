/*
 * Turns a bullet's reports into camera placement, screen time and slow motion on the director. A
 * report is dropped entirely, base record included, when ActionCam is null. Where a preset changes
 * the objects looked at or followed, it does so before placing the camera, because SetPosition
 * works out its viewing direction from ObjectLookAt. The base call ends the sighting and strike
 * reports and runs even when the guard skips the preset's steps, so the guards test the state left
 * by earlier reports.
 */
#include "ballistics/action_presets.h"

#include "ballistics/as_action_camera.h"
#include "ballistics/as_bullet.h"
#include "ballistics/as_bullet_hiter.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/registry.h"

namespace game {

// The shared base AP_WaitingPreset is not registered: its constructor is protected and needs the
// two time scales and the follow choice.
TG_REGISTER_COMPONENT(AP_BulletFollowPreset, "AP_BulletFollowPreset");
TG_REGISTER_COMPONENT(AP_FastHit, "AP_FastHit");
TG_REGISTER_COMPONENT(AP_HitSlowPreset, "AP_HitSlowPreset");
TG_REGISTER_COMPONENT(AP_SlowHitPreset, "AP_SlowHitPreset");

namespace {

// The bullet's position and axes at the moment of a report.
struct Frame {
    tg::Vector3 B, F, R;
    explicit Frame(const tg::GameObject* bullet)
        : B(bullet->transform()->position()), F(bullet->transform()->forward()), R(bullet->transform()->right()) {}
};

void Jump(AS_ActionCamera& cam, tg::Vector3 to) { cam.SetPosition(to, false); }
// With Detected set, only the goal changes and the director's FixedUpdate glides there; otherwise
// the camera cuts.
void GlideWhenDetected(AS_ActionCamera& cam, tg::Vector3 to) { cam.SetPosition(to, cam.Detected); }
void FollowBullet(AS_ActionCamera& cam, tg::GameObject* bullet) {
    cam.ObjectLookAt = bullet;
    cam.ObjectFollowing = bullet;
}
void Unfollow(AS_ActionCamera& cam) {
    cam.ObjectFollowing = nullptr;
    cam.ObjectLookAt = nullptr;
}

}  // namespace

// --- AP_BulletFollowPreset ----------------------------------------------------------------------------------

void AP_BulletFollowPreset::Shoot(tg::GameObject* bullet) {
    if (!ActionCam || !bullet) return;
    AS_ActionCamera& cam = *ActionCam;
    const Frame b(bullet);
    cam.InAction = false;
    FollowBullet(cam, bullet);
    // One unit straight behind the bullet. As the bullet is already the followed object, this
    // fixes only the direction -F; the riding distance comes from Length + LengthOffset.
    Jump(cam, b.B - b.F);
}

void AP_BulletFollowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    // ActionBullet below sets InAction, so a further first sighting does not restart the shot
    // while it is being filmed.
    if (!cam.InAction) {
        const Frame b(bullet.gameObject());
        FollowBullet(cam, bullet.gameObject());
        cam.Follow = true;
        Jump(cam, b.B + b.R - 2.0f * b.F);
        cam.ActionBullet(10.0f);
        cam.SlowmotionNow(0.1f, 10.0f);
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_BulletFollowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    if (!cam.HitTarget) {
        const Frame b(bullet.gameObject());
        FollowBullet(cam, bullet.gameObject());
        cam.ActionBullet(10.0f);
        cam.Follow = true;
        // Must precede the placement, which already uses the sum: with Length 5 the offset is -4,
        // leaving 1. ClearTarget puts the offset back to 0.
        cam.LengthOffset = 1.0f - cam.Length;  // ride 1 unit from the bullet
        GlideWhenDetected(cam, b.B + b.R - b.F);
    }
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_BulletFollowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    const Frame b(bullet.gameObject());
    // With Follow off, a later change of ObjectLookAt, as at a death, turns the view without
    // changing the followed object.
    cam.Follow = false;
    cam.ObjectFollowing = target.gameObject();
    cam.ObjectLookAt = target.gameObject();
    cam.ActionBullet(3.0f);
    // Slow motion runs 0.2 s longer than the 3 s of screen time, so the screen is handed back
    // before time starts to recover.
    cam.Slowmotion(0.05f, 3.2f);
    GlideWhenDetected(cam, point + 2.0f * b.R);
    AS_ActionPreset::TargetHited(bullet, target, point);
}

// --- the waiting presets ------------------------------------------------------------------------------------

AP_WaitingPreset::AP_WaitingPreset(float sightedSlow, float strikeSlow, bool followAtStrike)
    : sightedSlow_(sightedSlow), strikeSlow_(strikeSlow), followAtStrike_(followAtStrike) {}

void AP_WaitingPreset::Shoot(tg::GameObject*) {
    if (!ActionCam) return;
    // Reopens the guard in FirstDetected for the new bullet.
    ActionCam->InAction = false;
    ActionCam->Follow = false;
}

void AP_WaitingPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    if (!cam.InAction) {
        const Frame b(bullet.gameObject());
        cam.Follow = true;
        Jump(cam, b.B + b.R - 2.0f * b.F);
        // No ActionBullet here: time slows, but this step does not take the screen.
        cam.Slowmotion(sightedSlow_, 10.0f);
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_WaitingPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    if (!cam.HitTarget) {
        // Where followAtStrike_ is false, Follow keeps its value; it is not switched off.
        if (followAtStrike_) cam.Follow = true;
        Unfollow(cam);
        cam.ActionBullet(3.0f);
        cam.SlowmotionNow(strikeSlow_, 3.0f);
    }
    AS_ActionPreset::TargetHited(bullet, target, point);
}

void AP_FastHit::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    if (!cam.HitTarget) {
        const Frame b(bullet.gameObject());
        // Must come before the aim is set: with an ObjectLookAt left in place, cameraCollision
        // would overwrite lookAtPosition with that object's position.
        Unfollow(cam);
        cam.lookAtPosition = point;
        Jump(cam, point + b.R - 2.0f * b.F);
    }
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_HitSlowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    if (!cam.HitTarget) {
        const Frame b(bullet.gameObject());
        FollowBullet(cam, bullet.gameObject());
        // The slow period is shorter than the 10 s of screen time. Each further report before the
        // strike restarts both; without one, time heads back to normal after 3 s while the camera
        // still films.
        cam.SlowmotionNow(0.08f, 3.0f);
        Jump(cam, b.B + b.R - 2.0f * b.F);
        cam.ActionBullet(10.0f);
    }
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_SlowHitPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) {
    if (!ActionCam) return;
    AS_ActionCamera& cam = *ActionCam;
    if (!cam.HitTarget) {
        const Frame b(bullet.gameObject());
        cam.ObjectFollowing = target.gameObject();
        cam.ObjectLookAt = bullet.gameObject();
        cam.SlowmotionNow(0.08f, 3.0f);
        // +2F lies past the reported point along the flight, so the camera faces back towards the
        // incoming bullet.
        Jump(cam, point + 2.0f * b.R + 2.0f * b.F);
        cam.ActionBullet(10.0f);
    }
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

}  // namespace game
