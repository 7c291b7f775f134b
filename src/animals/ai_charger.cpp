/*
 * Update measures the distance to the hunter once and lets that one number drive the frame: it
 * picks the speed and clip, decides whether a chase starts, and is passed on to Chase. Chase
 * steps, turns, and then tests for giving up and for striking, so both tests use the distance from
 * before the step. Strike sends the damage and sets the earliest time of the next strike. The
 * chasing flag carries the state between frames.
 */
#include "animals/ai_charger.h"

#include "animals/animal_clips.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(AI, "AI");

namespace {
constexpr float kIdleStateSpeed = 0.4f;
constexpr float kAttackStateSpeed = 2.0f;
constexpr int kAttackLayer = 2;
}  // namespace

void AI::fields(tg::Fields& f) {
    f("target", target);
    f("moveSpeed", moveSpeed);
    f("rotationSpeed", rotationSpeed);
    f("attackRange", attackRange);
    f("chaseRange", chaseRange);
    f("giveUpRange", giveUpRange);
    f("attackRepeatTime", attackRepeatTime);
    f("anim", anim);
    f("maximumHitPoints", maximumHitPoints);
    f("attack", attack);
    f("chasing", chasing);
    f("attackTime", attackTime);
    f("idleAnim", idleAnim);
    f("walkAnim", walkAnim);
    f("attackAnim", attackAnim);
    f("dontComeCloserRange", dontComeCloserRange);
    f("followGround", followGround);
}

tg::AnimationPlayer* AI::Animator() const { return anim ? anim->GetComponent<tg::AnimationPlayer>() : nullptr; }

void AI::Awake() {
    tg::AnimationPlayer* a = Animator();
    if (!a) return;
    a->SetWrapMode(tg::WrapMode::Loop);
    if (tg::AnimationState* s = a->FindState(attackAnim)) {
        s->wrapMode = tg::WrapMode::Once;
        // The cross-fades Update requests each frame name only the idle and walk clips; a layer of
        // its own keeps the strike apart from them while it plays through once.
        s->layer = kAttackLayer;
    }
    a->Stop();
}

void AI::Start() { target = FindWithTag("Player"); }

void AI::Update() {
    tg::AnimationPlayer* a = Animator();
    if (!target) {  // no hunter in the scene: stand idle, quietly
        if (a) a->CrossFade(idleAnim);
        return;
    }
    tg::Transform* t = transform();
    const float d = tg::Vector3::Distance(target->transform()->position(), t->position());

    const bool advance = d >= static_cast<float>(dontComeCloserRange);
    if (advance) {
        // Drawn anew in each frame spent at or beyond the halt distance, even before a chase has
        // begun, so the value set in the scene does not last.
        moveSpeed = Rand().Range(4, 6);
    } else {
        moveSpeed = 0;
        if (tg::AnimationState* s = a ? a->FindState(idleAnim) : nullptr) s->speed = kIdleStateSpeed;
    }
    if (a) a->CrossFade(advance ? walkAnim : idleAnim);

    if (!chasing) {
        if (tg::AnimationState* s = a ? a->FindState(idleAnim) : nullptr) s->speed = kIdleStateSpeed;
        // Comes after the walk request above and replaces it: an animal that is not chasing has a
        // speed but stays in place and idles. Noticing the hunter only sets the flag, so the first
        // step comes in the next frame.
        if (a) a->CrossFade(idleAnim);
        if (d < static_cast<float>(chaseRange)) chasing = true;
        return;
    }
    Chase(d);
}

void AI::Chase(float d) {
    tg::Transform* t = transform();
    const float dt = Time().deltaTime;
    // Never inside the halt distance in one long frame: the step ends where the halt begins.
    const float room = tg::Mathf::Max(d - static_cast<float>(dontComeCloserRange), 0.0f);
    // The step follows the current heading, not the line to the hunter, so a charge curves while
    // the animal is still turning. With d 4.05, a halt distance of 4 and speed 5 at 0.02 s, the
    // step is 0.05 rather than 0.1.
    tg::Vector3 next = t->position() + t->forward() * tg::Mathf::Min(static_cast<float>(moveSpeed) * dt, room);
    float ground = 0.0f;
    if (followGround && animals::GroundHeight(engine(), next, ground)) next.y = ground;
    t->SetPosition(next);

    const tg::Quaternion look = animals::FacingOr(target->transform()->position() - t->position(), t->rotation());
    const tg::Quaternion turned =
        tg::Quaternion::Slerp(t->rotation(), look, tg::Mathf::Min(static_cast<float>(rotationSpeed) * dt, 1.0f));
    // Keeps only the heading from the blended rotation, so a hunter standing higher or lower does
    // not tilt the animal.
    t->SetRotation(tg::Quaternion::Euler(0.0f, turned.eulerAngles().y, 0.0f));

    if (d > static_cast<float>(giveUpRange)) chasing = false;
    if (d < static_cast<float>(attackRange) && Time().time > attackTime) Strike();
}

void AI::Strike() {
    if (tg::AnimationPlayer* a = Animator()) {
        if (tg::AnimationState* s = a->FindState(attackAnim)) s->speed = kAttackStateSpeed;
        a->CrossFade(attackAnim);
    }
    target->SendMessage("PlayerDamage", maximumHitPoints);
    attackTime = Time().time + attackRepeatTime;
    strikes_ += 1;
    // Full loudness whatever the source's volume; a silent source (volume 0) stays silent.
    auto* source = GetComponent<tg::AudioSource>();
    // At volume 0.25 the scale is 4, and the two multiply to 1. The test above zero also keeps the
    // division defined.
    if (source && attack && source->volume > 0.0f) source->PlayOneShot(attack, 1.0f / source->volume);
}

}  // namespace game
