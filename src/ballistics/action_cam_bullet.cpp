/*
 * Directs the bullet cam by the distance the bullet has flown. Each frame adds the distance moved
 * and starts the stages whose thresholds are passed: a slow start, a speed-up that eases off, the
 * closing camera, a freeze while the rig camera orbits, and the impact. After the orbit, ActionCam
 * sets the bullet free and turns on the push that carries it over the last stretch. The impact
 * hands the real bullet back to the scene and, a second later, has ActionCam end the show. The
 * distance to the target must be set for the thresholds to mean anything.
 */
#include "ballistics/action_cam_bullet.h"

#include "ballistics/action_cam.h"
#include "ballistics/as_bullet.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "player/camera_shake.h"

namespace game {

TG_REGISTER_COMPONENT(ActionCamBullet, "ActionCamBullet");

void ActionCamBullet::fields(tg::Fields& f) {
    f("targetDistance", targetDistance);
    f("distanceCovered", distanceCovered);
    f("bulletFirstDist", bulletFirstDist);
    f("currentPos", currentPos);
    f("prevPos", prevPos);
    f("lerpCurrentPos", lerpCurrentPos);
    f("lerpPrevPos", lerpPrevPos);
    f("styleCam", styleCam);
    f("bulletSpark", bulletSpark);
    f("hitEffect", hitEffect);
    f("bulletTimeFX", bulletTimeFX);
    f("bulletHitFX", bulletHitFX);
    f("style", style);
    f("stopBulletEff", stopBulletEff);
    f("addforce", addforce);
    f("NlerpTime", NlerpTime);
    f("enableLerping", enableLerping);
    f("newCam", newCam);
    f("dead", dead);
    f("payload", payload);
    f("payloadZone", payloadZone);
    f("zoneAtShot", zoneAtShot);
    f("shotFrom", shotFrom);
}

// Impact reaches CallKillCam through Invoke by this name, so the two strings must match.
void ActionCamBullet::methods(tg::Methods& m) { m("CallKillCam", &ActionCamBullet::CallKillCam); }

// Taken before Start changes the step. SetScale works from this value each time, so repeated
// changes do not add up.
void ActionCamBullet::Awake() { normalStep_ = Time().fixedDeltaTime; }

// Start resets the flight but neither targetDistance nor target, so values set before the first
// run survive it.
void ActionCamBullet::SetDistance(const tg::RaycastHit& hit) {
    targetDistance = hit.distance;
    target = hit;
    // Raw pointers live for the call only.
    target.collider = nullptr;
    target.rigidbody = nullptr;
    target.transform = nullptr;
}

void ActionCamBullet::SetScale(float scale) {
    Time().timeScale = scale;
    // The step shrinks with the scale, which keeps the number of physics steps per real second the
    // same: a step of 0.02 at scale 1/15 becomes about 0.0013.
    Time().fixedDeltaTime = scale * normalStep_;
    // pause_ is told each scale written here; Update asks it first and does nothing while it
    // reports a hold.
    pause_.Wrote(scale);
}

void ActionCamBullet::PlayOnGun(const tg::Asset<tg::AudioClip>& clip) {
    tg::GameObject* gun = nullptr;
    for (tg::Transform* c : transform()->children())
        if (c->gameObject()->name() == "Player Bullet M24 Gun") gun = c->gameObject();
    auto* source = gun ? gun->GetComponent<tg::AudioSource>() : nullptr;
    if (source && clip) source->PlayOneShot(clip);
}

void ActionCamBullet::Start() {
    // Relative to the scale found: 1 becomes about 0.067, and the later factor of 20 in Update
    // makes that about 1.33.
    SetScale(Time().timeScale / 15.0f);
    distanceCovered = 0.0f;
    bulletFirstDist = 5.0f;
    currentPos = prevPos = transform()->position();
    lerpCurrentPos = lerpPrevPos = tg::Vector3();
    stopBulletEff = addforce = NlerpTime = enableLerping = newCam = dead = false;
    PlayOnGun(bulletTimeFX);
    if (bulletSpark) {
        tg::GameObject* spark = Instantiate(bulletSpark, transform()->position() + tg::Vector3(0, 0, -2.5f),
                                            transform()->rotation());
        if (spark) Destroy(spark, 2.0f);
    }
}

void ActionCamBullet::StopBullet() {
    if (auto* rb = GetComponent<tg::RigidBody>()) rb->constraints = tg::FreezeAll;
}

void ActionCamBullet::ReleaseBullet() {
    // Clears every constraint, including those the body had before StopBullet.
    if (auto* rb = GetComponent<tg::RigidBody>()) rb->constraints = tg::kConstraintsNone;
}

void ActionCamBullet::StyleCamActive() {
    if (!style) return;
    if (auto* cam = style->GetComponent<tg::Camera>()) cam->enabled = true;
}

void ActionCamBullet::AddForceAgain() {
    ReleaseBullet();
    addforce = true;
    StyleCamActive();
}

// Places the closing camera, switched off, where the mark's local position falls in the bullet's
// space. It gets no parent, so it stays put while the bullet flies on. Without a mark or template
// `style` keeps its value, and its users accept none.
void ActionCamBullet::NewCam() {
    tg::GameObject* mark = FindWithTag("Player_Bullet_Camera");
    if (!mark || !styleCam) return;
    tg::Transform* m = mark->transform();
    tg::GameObject* copy = Instantiate(styleCam, transform()->TransformPoint(m->localPosition()), m->localRotation());
    if (!copy) return;
    style = copy;
    if (auto* cam = copy->GetComponent<tg::Camera>()) cam->enabled = false;
    copy->transform()->SetForward(m->forward());
}

// Eases the time scale towards 0.33 as the bullet nears its stopping point, `d` metres ahead. The
// part above 0.33 shrinks by (d - m) / d, m being the move since the last call: scale 1.33 with d
// 10 and m 2 gives 1 * 0.8 + 0.33 = 1.13. At d of 0 or less the scale stays, which also avoids
// dividing by zero.
void ActionCamBullet::NegativeTimeLerp(float d) {
    lerpCurrentPos = transform()->position();
    if (d <= 0.0f) {
        lerpPrevPos = lerpCurrentPos;
        return;
    }
    float m = tg::Vector3::Distance(lerpPrevPos, lerpCurrentPos);
    // On the first call lerpPrevPos is still zero, so m is the distance from the world origin; a
    // value of d or more counts as no move, or the factor would be zero or negative.
    if (m >= d) m = 0.0f;
    SetScale((Time().timeScale - 0.33f) * (d - m) / d + 0.33f);
    lerpPrevPos = transform()->position();
}

void ActionCamBullet::ReleasePayload() {
    tg::GameObject* bullet = payload.get();
    if (!bullet) return;
    // Cleared first, so the payload can be released only once.
    payload = nullptr;
    // The target may have moved during the flight, so the aim point shifts by as much as its zone
    // has since the shot.
    const tg::Vector3 moved = payloadZone ? payloadZone->transform()->position() - zoneAtShot : tg::Vector3();
    const tg::Vector3 aim = target.point + moved;
    // Along the line of the shot (the rig itself may have flown past the point by now).
    tg::Vector3 dir = (aim - shotFrom).normalized();
    // An aim point equal to shotFrom gives no direction, so the bullet's own forward is used.
    if (dir.sqrMagnitude() == 0.0f) dir = bullet->transform()->forward();
    // Starts 2 m short of the aim point: a shot along z from 0 to 100 resumes at 98, with the
    // surface still ahead.
    const tg::Vector3 from = aim - dir * 2.0f;
    // Detached because KillCam later destroys the rig's root with everything under it.
    bullet->transform()->SetParent(nullptr);
    bullet->transform()->SetPositionAndRotation(from, tg::Quaternion::LookRotation(dir));
    if (auto* b = bullet->GetComponent<AS_Bullet>()) {
        b->initialPosition = from;
        b->actionPreset = nullptr;  // the strike is filmed already
    }
    // Switched on last, once place, initialPosition and preset are set, so it does not start with
    // old values.
    bullet->SetActive(true);
}

void ActionCamBullet::Impact() {
    PlayOnGun(bulletHitFX);
    if (hitEffect) {
        tg::GameObject* fx = Instantiate(hitEffect, target.point - tg::Vector3(0, 0.5f, 0), transform()->rotation());
        if (fx) Destroy(fx, 2.0f);
    }
    // Stops Update from calling Impact again while the kill cam is pending.
    dead = true;
    ReleasePayload();
    if (style)
        if (auto* shake = style->GetComponent<CameraShake>()) shake->Shake();
    Invoke("CallKillCam", 1.0f);
}

// The stages are separate tests with one-time flags, so a long frame can pass several. With
// targetDistance 100 and bulletFirstDist 5, the speed-up comes at 5 m, the closing camera at 94,
// the freeze at 97.5 and the impact at 100.
void ActionCamBullet::Update() {
    if (pause_.Held(Time(), true)) return;
    currentPos = transform()->position();
    distanceCovered += tg::Vector3::Distance(prevPos, currentPos);
    if (distanceCovered >= bulletFirstDist && !enableLerping) {
        SetScale(Time().timeScale * 20.0f);
        NlerpTime = true;
        enableLerping = true;
    }
    // Tested after the speed-up, so NlerpTime ends up false when one frame passes both distances.
    if (distanceCovered >= targetDistance - 2.5f && !stopBulletEff) {
        StopBullet();
        stopBulletEff = true;
        NlerpTime = false;
        for (tg::Transform* c : transform()->children())
            if (auto* rig = c->gameObject()->GetComponent<ActionCam>()) rig->SetRotate(true);
    }
    if (distanceCovered >= targetDistance - 6.0f && !newCam) {
        NewCam();
        newCam = true;
    }
    if (distanceCovered >= targetDistance && !dead)
        Impact();
    else
        prevPos = transform()->position();
    if (NlerpTime) {
        // The distance left to the freeze point, not to the target: 40 m covered of 100 leaves
        // 57.5.
        NegativeTimeLerp(targetDistance - distanceCovered - 2.5f);
        if (Time().timeScale <= 0.33f) NlerpTime = false;
    }
}

void ActionCamBullet::FixedUpdate() {
    if (!addforce) return;
    // Pushes again in each physics step, so the released bullet keeps gaining speed until
    // CallKillCam turns this component off.
    if (auto* rb = GetComponent<tg::RigidBody>()) rb->AddForce(transform()->forward() * 1000.0f);
}

void ActionCamBullet::CallKillCam() {
    for (tg::Transform* c : transform()->children())
        if (auto* rig = c->gameObject()->GetComponent<ActionCam>()) rig->KillCam(style.get());
    // The root lives on for 0.1 s after KillCam; turning off here keeps Update from changing the
    // time scale that was just restored.
    enabled = false;
}

}  // namespace game
