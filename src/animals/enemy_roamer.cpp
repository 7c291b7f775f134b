/*
 * Wanders between random points: Update picks a point when its countdown runs out, turns towards
 * it and steps closer, while the run clip is requested again each frame. Reaching the point early
 * does not bring a new one; the animal waits there until the countdown ends.
 */
#include "animals/enemy_roamer.h"

#include "animals/animal_clips.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(Enemy, "Enemy");

void Enemy::fields(tg::Fields& f) {
    f("Myself", Myself);
    f("Speed", Speed);
    f("targetPosition", targetPosition);
    f("timethink", timethink);
    f("followGround", followGround);
}

void Enemy::CrossFadeRun() {
    tg::AnimationPlayer* a = animals::AnimatorOf(Myself, myselfAnimator_);
    if (!a) return;
    if (tg::AnimationState* s = animals::FindState(a, "Run", runKept_)) a->CrossFade(*s, 0.3f);
    else a->CrossFade("Run", 0.3f);  // logs the missing clip once
}

void Enemy::Start() { CrossFadeRun(); }

void Enemy::Update() {
    CrossFadeRun();
    if (timethink <= 0) {
        targetPosition = {static_cast<float>(Rand().Range(-200, 200)), 0.0f,
                          static_cast<float>(Rand().Range(-200, 200))};
        // Counts frames, not seconds: after a draw of 100, the next 100 updates count down to 0
        // and the one after picks a new point.
        timethink = Rand().Range(100, 500);
    } else {
        timethink -= 1;
    }

    tg::Transform* t = transform();
    const tg::Vector3 here = t->position();
    // Levels the point with the animal, so neither the turn nor the step gains a vertical part.
    targetPosition.y = here.y;
    const float dt = Time().deltaTime;
    // On its point the direction is zero: it keeps its heading.
    const tg::Quaternion facing = animals::FacingOr((targetPosition - here).normalized(), t->rotation());
    // The cap matters from a frame time of 0.2 s, where 5 * dt reaches 1 and the turn completes in
    // one frame.
    t->SetRotation(tg::Quaternion::Lerp(t->rotation(), facing, tg::Mathf::Min(5.0f * dt, 1.0f)));

    tg::Vector3 next = tg::Vector3::MoveTowards(here, targetPosition, Speed * dt);
    float ground = 0.0f;
    if (followGround && animals::GroundHeight(engine(), next, ground)) next.y = ground;
    t->SetPosition(next);
}

}  // namespace game
