#pragma once
// The runners, which drive the animal's navigation agent once the alarm switches turn them on:
// NevMesh runs to one safety point and stays there with its idle clip; NevMeshInstan shuttles between two
// safety points for ever. While the score pause (Score.isPausee) is up they stop the agent, freeze the
// "run" state and any rigid body. A runner switches its agent on when it runs, so the agent sits idle
// (and costs nothing) while the walker moves the animal. Main thread, per frame.
#include "animals/animal_clips.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
class Transform;
class GameObject;
class NavAgent;
class AnimationPlayer;
}  // namespace tg

namespace game {

// What both runners share: the model whose clips loop, the run clip, the agent and the pause.
class NevMeshRunner : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> model;          // the visual model; its animation component gets the loop settings
    tg::Asset<tg::AnimationClip> run;       // played while running
    tg::Ref<tg::NavAgent> agent;            // on the own object, looked up at the first run

    void Start() override;

protected:
    // The pause step; true when paused (the frame ends there).
    bool HoldForPause();
    // Resumes the agent (switching it on if it was off) and heads it for `target`.
    void RunTowards(tg::Vector3 target);
    // A looped clip's states, kept: on the model's component and on the own one.
    struct LoopKept {
        animals::KeptClipState onModel, onOwn;
    };
    void PlayLooped(const tg::Asset<tg::AnimationClip>& clip, LoopKept& kept);
    void PlayRun();
    tg::KeptRef<tg::AnimationPlayer> animator_;  // the own object's, found at the first run
    animals::AnimatorCache modelAnimator_;
    LoopKept runKept_;
    animals::KeptClipState runState_;  // the own component's state named "run"
};

class NevMesh : public NevMeshRunner {
public:
    tg::Ref<tg::Transform> safetypoint;     // where the animal runs to
    tg::Asset<tg::AnimationClip> idle;      // played once it is there

    void fields(tg::Fields& f) override;
    void Update() override;

private:
    LoopKept idleKept_;
};

class NevMeshInstan : public NevMeshRunner {
public:
    tg::Ref<tg::Transform> safetypoint;     // the first point
    tg::Ref<tg::Transform> safetypoint2;    // the second point
    bool run_bool = true;                   // heading for safetypoint (else safetypoint2)

    void fields(tg::Fields& f) override;
    void Update() override;
};

}  // namespace game
