/*
 * Drives a navigation agent towards safety points and keeps the clips in step with it. Update
 * first runs the shared pause step, which can end the frame, then gives the agent its destination;
 * the distance left picks the clip in one runner and swaps the goal in the other. Start has to run
 * first, since it finds the agent and the animation player that the other steps use.
 */
#include "animals/nev_mesh.h"

#include "animals/animal_clips.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(NevMesh, "NevMesh");
TG_REGISTER_COMPONENT(NevMeshInstan, "NevMeshInstan");

namespace {
constexpr float kNearPoint = 2.0f;    // metres
constexpr float kRunStateSpeed = 1.3f;
}  // namespace

void NevMeshRunner::Start() {
    // Overwrites an agent read from the scene data, with null when the object has none.
    agent = GetComponent<tg::NavAgent>();
    animator_ = GetComponent<tg::AnimationPlayer>();
}

bool NevMeshRunner::HoldForPause() {
    if (!ScoreShared::isPausee) return false;
    if (agent) agent->Stop();
    // Zero speed holds the pose; PlayRun sets the speed again on the next running frame after the
    // pause.
    if (tg::AnimationState* s = animals::FindState(animator_.get(), "run", runState_)) s->speed = 0.0f;
    if (auto* body = GetComponent<tg::RigidBody>()) body->constraints = tg::FreezeAll;
    return true;
}

void NevMeshRunner::RunTowards(tg::Vector3 target) {
    if (!agent) return;
    if (!agent->enabled) agent->enabled = true;
    agent->Resume();
    agent->SetDestination(target);  // the same point again keeps the path
}

void NevMeshRunner::PlayLooped(const tg::Asset<tg::AnimationClip>& clip, LoopKept& kept) {
    if (!clip) return;
    tg::AnimationPlayer* modelAnimator = animals::AnimatorOf(model, modelAnimator_);
    // The loop mode goes to the model's state, while the play call below goes to the own
    // component's state for the same clip.
    if (tg::AnimationState* s = animals::StateOf(modelAnimator, clip, kept.onModel)) s->wrapMode = tg::WrapMode::Loop;
    tg::AnimationPlayer* own = animator_.get();
    if (tg::AnimationState* s = animals::StateOf(own, clip, kept.onOwn)) own->Play(*s);
}

void NevMeshRunner::PlayRun() {
    PlayLooped(run, runKept_);
    if (tg::AnimationState* s = animals::FindState(animator_.get(), "run", runState_)) s->speed = kRunStateSpeed;
}

void NevMesh::fields(tg::Fields& f) {
    f("model", model);
    f("safetypoint", safetypoint);
    f("idle", idle);
    f("run", run);
    f("agent", agent);
}

void NevMesh::Update() {
    if (HoldForPause() || !safetypoint) return;
    const tg::Vector3 target = safetypoint->position();
    RunTowards(target);
    // The agent keeps its destination on arrival too; within 2 m just the clip changes.
    if (tg::Vector3::Distance(transform()->position(), target) < kNearPoint)
        PlayLooped(idle, idleKept_);
    else
        PlayRun();
}

void NevMeshInstan::fields(tg::Fields& f) {
    f("model", model);
    f("safetypoint", safetypoint);
    f("safetypoint2", safetypoint2);
    f("run", run);
    f("run_bool", run_bool);
    f("agent", agent);
}

void NevMeshInstan::Update() {
    if (HoldForPause()) return;
    // Binds to the point chosen before the flip below: at 1.9 m from `safetypoint` run_bool turns
    // false, and the next frame measures to `safetypoint2`.
    const tg::Ref<tg::Transform>& current = run_bool ? safetypoint : safetypoint2;
    if (!current) return;
    const tg::Vector3 target = current->position();
    // The flip takes effect from the next frame: this frame still heads for the point it reached.
    if (tg::Vector3::Distance(transform()->position(), target) < kNearPoint) run_bool = !run_bool;
    RunTowards(target);
    PlayRun();
}

}  // namespace game
