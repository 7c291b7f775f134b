/*
 * Measures how a body really moves and fits its animation to that. LateUpdate adds up frame time,
 * the next FixedUpdate turns the distance covered in that time into velocity, speed and heading,
 * and Update derives the idle weight and the move clip from them. LateUpdate also twists the legs
 * against the upper body when bones or a turn clip are set. Awake has to run first: it works out
 * the speed and angle of the move clips, which the choice compares with the measured ones, and
 * puts the states on their layers.
 */
#include "animals/player_animation.h"

#include "animals/animal_clips.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(PlayerAnimation, "PlayerAnimation");

using tg::Vector3;
namespace Mathf = tg::Mathf;

namespace {
constexpr int kMoveLayer = 1, kIdleLayer = 2, kTurnLayer = 3;
constexpr float kMoveStateSpeed = 1.5f;
constexpr float kBestBonus = 0.9f;        // the current clip keeps its place against a pace < 10 % better
constexpr float kLegTurnRate = 520.0f;    // degrees per second
constexpr float kLegsLagLimit = 80.0f;    // degrees before the legs catch up
constexpr float kFollow = 10.0f;          // smoothing per second of idle weight and twist
}  // namespace

void MoveAnimation::fields(tg::Fields& f) {
    f("clip", clip);
    f("velocity", velocity);
    f("weight", weight);
    f("currentBest", currentBest);
    f("speed", speed);
    f("angle", angle);
}

void MoveAnimation::Init() {
    // Height is dropped before the speed and angle are taken, to match the measured local
    // velocity, whose y is zeroed too.
    velocity.y = 0.0f;
    speed = velocity.magnitude();
    angle = PlayerAnimation::HorizontalAngle(velocity);
}

// Degrees from the z axis towards x: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0) gives
// -90. The height plays no part.
float PlayerAnimation::HorizontalAngle(Vector3 d) { return Mathf::Atan2(d.x, d.z) * 57.29578f; }

void PlayerAnimation::fields(tg::Fields& f) {
    f("rigid", rigid);
    f("rootBone", rootBone);
    f("upperBodyBone", upperBodyBone);
    f("maxIdleSpeed", maxIdleSpeed);
    f("minWalkSpeed", minWalkSpeed);
    f("idle", idle);
    f("turn", turn);
    f("moveAnimations", moveAnimations);
    f("jump", jump);
    f("animationComponent", animationComponent);
    f("ground", ground);
    f("lastPosition", lastPosition);
    f("velocity", velocity);
    f("localVelocity", localVelocity);
    f("speed", speed);
    f("angle", angle);
    f("lowerBodyDeltaAngle", lowerBodyDeltaAngle);
    f("idleWeight", idleWeight);
    f("lowerBodyForwardTarget", lowerBodyForwardTarget);
    f("lowerBodyForward", lowerBodyForward);
    f("bestAnimation", bestAnimation);
}

tg::Transform* PlayerAnimation::Measured() {
    tg::RigidBody* body = rigid_.Follow(rigid);
    // The body that is measured may sit on another object; without one the own transform is used.
    return body ? body->transform() : transform();
}

tg::AnimationPlayer* PlayerAnimation::Animator() { return animator_.Follow(animationComponent); }

void PlayerAnimation::Awake() {
    // Gives the first measurement a starting point; otherwise it would count the way from the
    // field's old value as movement.
    lastPosition = Measured()->position();
    tg::AnimationPlayer* a = Animator();
    for (MoveAnimation& m : moveAnimations) {
        m.Init();
        if (tg::AnimationState* s = animals::StateOf(a, m.clip)) {
            s->layer = kMoveLayer;
            s->speed = kMoveStateSpeed;
            s->enabled = true;
        }
    }
    // Comes after the loop, once the move states are on this layer.
    if (a) a->SyncLayer(kMoveLayer);
    if (tg::AnimationState* s = animals::StateOf(a, idle)) {
        s->layer = kIdleLayer;
        s->enabled = true;
    }
    if (tg::AnimationState* s = animals::StateOf(a, turn)) s->layer = kTurnLayer;
    auto* own = GetComponent<tg::AnimationPlayer>();
    // `jump` is a state name and is looked up on this object's own player, not on
    // `animationComponent`.
    if (tg::AnimationState* s = own && !jump.empty() ? own->FindState(jump) : nullptr) s->layer = kMoveLayer;
}

void PlayerAnimation::FixedUpdate() {
    // Movers run once per frame, after the physics steps; the frame's first step sees what they did over
    // the game time they had. Later steps of the same frame, and steps at time scale 0, see nothing new.
    if (measuredTime_ <= 0.0f) return;
    tg::Transform* tr = Measured();
    // Distance and time cover the same frames, even when several pass between physics steps: 0.08
    // m over two frames of 0.008 s gives 5 m/s.
    velocity = (tr->position() - lastPosition) / measuredTime_;
    localVelocity = tr->InverseTransformDirection(velocity);
    localVelocity.y = 0.0f;
    speed = localVelocity.magnitude();
    angle = HorizontalAngle(localVelocity);
    lastPosition = tr->position();
    // Marks the movement as used, so another step before the next LateUpdate returns early and
    // keeps these values.
    measuredTime_ = 0.0f;
}

float PlayerAnimation::IdleShare() const {
    // Equal limits leave no range to interpolate over, so the share becomes a plain step from 1 to
    // 0.
    if (minWalkSpeed == maxIdleSpeed) return speed <= maxIdleSpeed ? 1.0f : 0.0f;
    // The limits are passed in falling order, so the share drops as speed rises: with maxIdleSpeed
    // 1 and minWalkSpeed 2, a speed of 1.5 gives 0.5.
    return Mathf::InverseLerp(minWalkSpeed, maxIdleSpeed, speed);
}

void PlayerAnimation::ChooseMoveAnimation() {
    int best = -1;
    float bestScore = 0.0f;
    for (size_t i = 0; i < moveAnimations.size(); ++i) {
        const MoveAnimation& m = moveAnimations[i];
        // The bonus eases only the pace: on the whole score, a body moving against its heading (every clip
        // 180 degrees off while it turns) kept a walk at a full run.
        float pace = Mathf::Abs(speed - m.speed);
        // Prevents flicker between two close clips. With clips of 2 and 6 m/s on the same heading
        // and the slower one current, 4.1 m/s scores 1.89 against 1.9 and keeps it; 4.2 m/s scores
        // 1.98 against 1.8 and switches.
        if (static_cast<int>(i) == bestAnimation) pace *= kBestBonus;
        // Degrees and metres per second are added as they are, so being 10 degrees off weighs as
        // much as being 10 m/s off. The lowest score wins, and on a tie the earlier clip.
        const float score = Mathf::Abs(Mathf::DeltaAngle(angle, m.angle)) + pace;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    for (size_t i = 0; i < moveAnimations.size(); ++i) moveAnimations[i].currentBest = static_cast<int>(i) == best;
    // Stored after the scoring loop, which needs the previous choice for the bonus. An empty list
    // stores -1.
    bestAnimation = best;
    tg::AnimationPlayer* a = Animator();
    if (best < 0 || !a) return;
    MoveAnimation& m = moveAnimations[static_cast<size_t>(best)];
    if (!m.clip) return;
    if (tg::AnimationState* s = animals::FindState(a, m.clip.get(), m.kept)) a->CrossFade(*s);
    else a->CrossFade(m.clip->name);  // logs the missing clip
}

void PlayerAnimation::FadeOutLocomotion() {
    tg::AnimationPlayer* a = Animator();
    if (!a) return;
    for (MoveAnimation& m : moveAnimations) {
        m.currentBest = false;
        tg::AnimationState* s = animals::FindState(a, m.clip.get(), m.kept);
        // States already at zero weight are left alone; the others fade out over 0.3 s.
        if (s && s->enabled && s->weight > 0.0f) a->Blend(*s, 0.0f, 0.3f);
    }
}

void PlayerAnimation::Update() {
    const float dt = Time().deltaTime;
    // Closes part of the gap per frame: at 0.02 s a fifth of it, so from 0 towards 1 the weight
    // goes 0.2, 0.36, 0.488.
    idleWeight = Mathf::Lerp(idleWeight, IdleShare(), dt * kFollow);
    tg::AnimationPlayer* a = Animator();
    if (tg::AnimationState* s = animals::FindState(a, idle.get(), idleKept_)) s->weight = idleWeight;

    if (speed <= 0.0f) {
        if (bestAnimation >= 0) FadeOutLocomotion();
        // With -1 stored, the fade-out is started once per stop, and the next start gives no clip
        // the bonus.
        bestAnimation = -1;
    } else {
        ChooseMoveAnimation();
    }
    if (!ground && !jump.empty()) {
        auto* own = GetComponent<tg::AnimationPlayer>();
        if (own && own->HasState(jump)) own->CrossFade(jump);
    }
    // The turn clip plays while the legs still have to catch up with their target and the body is
    // almost fully idle.
    if (turn && lowerBodyForward != lowerBodyForwardTarget && idleWeight >= 0.9f)
        if (tg::AnimationState* s = animals::FindState(a, turn.get(), turnKept_)) a->CrossFade(*s, 0.05f);
}

void PlayerAnimation::LateUpdate() {
    // Must stay above the early return, since FixedUpdate measures nothing without this time.
    measuredTime_ += Time().deltaTime;
    // The twist shows only through the bones and the turn clip: without them (the animals) it is not worked
    // out, and its clip states, read from memory again after the animation phase, are left alone.
    if (!turn && !rootBone && !upperBodyBone) return;
    const float dt = Time().deltaTime;
    // Uses the share for the measured speed, not the smoothed idleWeight, so the twist changes
    // mode at once.
    if (IdleShare() >= 1.0f)
        TwistStanding(dt);
    else
        TwistMoving(dt);
    const tg::Quaternion q = tg::Quaternion::AngleAxis(lowerBodyDeltaAngle, Vector3::up());
    // The root is turned first and the upper body then turned back by the same angle, so an upper
    // bone hanging below the root keeps its heading while the legs twist.
    if (rootBone) rootBone->SetRotation(q * rootBone->rotation());
    if (upperBodyBone) upperBodyBone->SetRotation(tg::Quaternion::Inverse(q) * upperBodyBone->rotation());
}

void PlayerAnimation::TwistStanding(float dt) {
    tg::Transform* tr = Measured();
    const float from = HorizontalAngle(lowerBodyForward), to = HorizontalAngle(lowerBodyForwardTarget);
    // Turns the short way round by at most 520 degrees per second: at 0.02 s that is 10.4 degrees
    // a frame, so a 90 degree turn takes nine frames.
    const float turned = from + Mathf::Clamp(Mathf::DeltaAngle(from, to), -kLegTurnRate * dt, kLegTurnRate * dt);
    lowerBodyForward = tg::Quaternion::AngleAxis(turned, Vector3::up()) * Vector3::forward();
    // Takes over the target vector itself at the end of the turn, so that the comparison in Update
    // can come out equal and the turn clip is no longer started.
    if (Mathf::Abs(Mathf::DeltaAngle(to, turned)) < 1e-3f) lowerBodyForward = lowerBodyForwardTarget;
    lowerBodyDeltaAngle = Mathf::DeltaAngle(HorizontalAngle(tr->forward()), HorizontalAngle(lowerBodyForward));
    // The legs stay planted until the body has turned too far. With the legs at 0 and the body at
    // 81 degrees the twist is -81, so the target becomes the body's heading and the legs start
    // turning on the next frame.
    if (Mathf::Abs(lowerBodyDeltaAngle) > kLegsLagLimit) lowerBodyForwardTarget = tr->forward();
}

void PlayerAnimation::TwistMoving(float dt) {
    tg::Transform* tr = Measured();
    Vector3 movement;
    tg::AnimationPlayer* player = Animator();
    for (MoveAnimation& m : moveAnimations) {
        const tg::AnimationState* s = animals::FindState(player, m.clip.get(), m.kept);
        // Leaves out clips without weight and those that point sideways to or against the
        // movement, which would pull the blended direction away from it.
        if (!s || s->weight == 0.0f || Vector3::Dot(m.velocity, localVelocity) <= 0.0f) continue;
        movement += m.velocity * s->weight;
    }
    float a = 0.0f;
    // In the air, or when either vector is zero and so has no heading, the twist eases back to 0.
    // Otherwise it is the angle from the blended clips' direction, turned into world space, to the
    // real one: clips pointing to 0 degrees and travel towards 30 give 30.
    if (ground && movement.sqrMagnitude() > 0.0f && velocity.sqrMagnitude() > 0.0f)
        a = Mathf::DeltaAngle(HorizontalAngle(tr->rotation() * movement), HorizontalAngle(velocity));
    lowerBodyDeltaAngle = Mathf::LerpAngle(lowerBodyDeltaAngle, a, dt * kFollow);
    lowerBodyForwardTarget = tr->forward();
    // Keeps the leg direction in step with the twist, so TwistStanding carries on from the present
    // pose when the body stops.
    lowerBodyForward = tg::Quaternion::AngleAxis(lowerBodyDeltaAngle, Vector3::up()) * lowerBodyForwardTarget;
}

}  // namespace game
