/*
 * Moves an animal round its points with a two-state machine. Start checks the setup once and
 * begins the first leg; Update then runs either the moving step, which ends a leg by drawing a
 * random pause, or the waiting step, which counts that pause down and starts the next leg. Both
 * steps change the clip at the moment they change the state. The rigid body's constraints follow
 * the state as well: free while moving, frozen while waiting.
 */
#include "animals/patrol_behavior.h"

#include "animals/animal_clips.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(PatrolBehavior, "PatrolBehavior");

namespace {
constexpr float kArrivedDistance = 0.1f;  // metres
constexpr float kAlarmExtra = 1.5f;       // the alarm adds 1.5 x the walking speed
}  // namespace

void PatrolBehavior::fields(tg::Fields& f) {
    f("patrolPoints", patrolPoints);
    f("patrolWalkSpeed", patrolWalkSpeed);
    f("patrolWalkAnimationList", patrolWalkAnimationList);
    f("patrolIdleAnimationList", patrolIdleAnimationList);
    f("delayAtPatrolPointMin", delayAtPatrolPointMin);
    f("delayAtPatrolPointMax", delayAtPatrolPointMax);
    // The names stand in the order of the enum's values, 0 and then 1.
    f.Enum("patrolBehaviorState", patrolBehaviorState, {"MovingToNextPatrolPoint", "WaitingForNextMove"});
    f("patrolPointIndex", patrolPointIndex);
    f("timeToWaitBeforeNextMove", timeToWaitBeforeNextMove);
    f("followGround", followGround);
}

void PatrolBehavior::Start() {
    animator_ = GetComponent<tg::AnimationPlayer>();
    body_ = GetComponent<tg::RigidBody>();
    // The state, index and timer are reset here, so values loaded from the scene do not survive
    // the first run.
    patrolBehaviorState = MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1.0f;

    canWalk_ = !patrolPoints.empty() && !patrolWalkAnimationList.empty() && !patrolIdleAnimationList.empty();
    // One missing point is enough to keep the animal from walking. This is checked once; a point
    // lost later is handled in GetCurrentDestination.
    for (const auto& p : patrolPoints) canWalk_ = canWalk_ && p;
    if (!canWalk_) {
        tg::Log("PatrolBehavior on '" + name() + "': no patrol points or clips (or a point is missing); it stands idle");
        if (!patrolIdleAnimationList.empty()) PlayRandomIdleAnimation();
        return;
    }
    PlayRandomWalkAnimation();
}

void PatrolBehavior::PlayRandom(const std::vector<tg::Asset<tg::AnimationClip>>& list) {
    if (list.empty()) return;
    // Relies on the integer Range leaving out its upper bound: with three clips the index must be
    // 0, 1 or 2.
    const auto& clip = list[static_cast<size_t>(Rand().Range(0, static_cast<int>(list.size())))];
    tg::AnimationPlayer* animator = animator_.get();
    if (animals::StateOf(animator, clip)) animator->CrossFade(clip->name, 0.2f, tg::PlayMode::StopAll);
}

void PatrolBehavior::PlayRandomWalkAnimation() { PlayRandom(patrolWalkAnimationList); }
void PatrolBehavior::PlayRandomIdleAnimation() { PlayRandom(patrolIdleAnimationList); }

tg::Vector3 PatrolBehavior::GetCurrentDestination() const {
    const auto& point = patrolPoints.at(static_cast<size_t>(patrolPointIndex));
    // A point lost since Start counts as the animal's own position, so the leg ends at once with a
    // pause and the next point follows.
    return point ? point->position() : transform()->position();
}

void PatrolBehavior::ChooseNextDestination() {
    patrolPointIndex += 1;
    if (patrolPointIndex >= static_cast<int>(patrolPoints.size())) patrolPointIndex = 0;
}

void PatrolBehavior::ClearConstraints() {
    if (tg::RigidBody* body = body_.get()) body->constraints = tg::kConstraintsNone;
}

void PatrolBehavior::Update() {
    if (tg::RigidBody* body = body_.get()) {
        // Undoes the freeze of the last waiting frame. It comes before the pause check, so the
        // body is freed and without gravity during the score pause too, and on animals that cannot
        // walk.
        ClearConstraints();
        body->useGravity = false;
    }
    if (!canWalk_ || ScoreShared::isPausee) return;
    if (patrolBehaviorState == WaitingForNextMove) {
        UpdateWaitingForNextMove();
    } else {
        UpdateMovingToNextPatrolPoint();
        ClearConstraints();
    }
}

void PatrolBehavior::UpdateMovingToNextPatrolPoint() {
    tg::Transform* t = transform();
    tg::Vector3 destination = GetCurrentDestination();
    if (followGround) destination.y = t->position().y;  // over the ground the height is the terrain's
    // The turn must come before the step, which goes along the new forward direction.
    t->SetRotation(animals::FacingOr(destination - t->position(), t->rotation()));

    // Never past the point: a long frame (or the alarm's pace) would otherwise step over it and turn back
    // and forth about it for ever.
    float step = patrolWalkSpeed * Time().deltaTime;
    // At 2 m/s and a frame of 0.1 s the step is 0.2 m, and the alarm adds 0.3 m to make 0.5 m.
    if (FPSInputControllerShared::attack) step += patrolWalkSpeed * kAlarmExtra * Time().deltaTime;
    const float distance = tg::Vector3::Distance(destination, t->position());
    // With 0.3 m left, a step of 0.5 m is cut to 0.3 m and lands on the point.
    tg::Vector3 next = t->position() + t->forward() * tg::Mathf::Min(step, distance);
    float ground = 0.0f;
    if (followGround && animals::GroundHeight(engine(), next, ground)) {
        next.y = ground;
        // Gives the destination the same height as the feet, so the arrival test below sees just
        // the horizontal distance. If no ground is found, both keep the animal's present height.
        destination.y = ground;
    }
    t->SetPosition(next);

    if (tg::Vector3::Distance(destination, t->position()) < kArrivedDistance) {
        timeToWaitBeforeNextMove = Rand().Range(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = WaitingForNextMove;
        PlayRandomIdleAnimation();
    }
}

void PatrolBehavior::UpdateWaitingForNextMove() {
    // Update has cleared the constraints earlier in the same frame, so the freeze is renewed on
    // each waiting frame.
    if (tg::RigidBody* body = body_.get()) body->constraints = tg::FreezeAll;
    timeToWaitBeforeNextMove -= Time().deltaTime;
    if (timeToWaitBeforeNextMove < 0.0f) {
        // The index moves on at the end of the pause, so while waiting it still names the point
        // reached. With four points it runs 0, 1, 2, 3 and back to 0.
        ChooseNextDestination();
        patrolBehaviorState = MovingToNextPatrolPoint;
        PlayRandomWalkAnimation();
    }
}

}  // namespace game
