#pragma once
// PatrolBehavior, the walker: walks its animal along a closed list of patrol points, pausing at each for a
// random time with an idle clip; once the level is alarmed (FPSInputController.attack) it walks 2.5 times as
// fast. It moves the object directly in straight lines (no navigation agent, no gravity) and never passes a
// point, so it reaches the same points at any frame rate. It stops while the score pause (Score.isPausee) is
// up. Without patrol points or clips it stands idle (one log line). With `followGround` it walks over the
// scene's terrain instead: level steps towards the point, feet put back on the ground, arrival judged over
// the ground. Main thread, per frame.
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
class Transform;
class AnimationPlayer;
class RigidBody;
}  // namespace tg

namespace game {

class PatrolBehavior : public tg::Behaviour {
public:
    enum PatrolBehaviorState : int { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

    std::vector<tg::Ref<tg::Transform>> patrolPoints;           // visited in order, then from the first again
    float patrolWalkSpeed = 2.0f;                               // metres per second
    std::vector<tg::Asset<tg::AnimationClip>> patrolWalkAnimationList;  // one picked per leg
    std::vector<tg::Asset<tg::AnimationClip>> patrolIdleAnimationList;  // one picked per pause
    float delayAtPatrolPointMin = 2.0f;                         // seconds
    float delayAtPatrolPointMax = 5.0f;
    PatrolBehaviorState patrolBehaviorState = MovingToNextPatrolPoint;
    int patrolPointIndex = 0;                                   // the point being walked to
    float timeToWaitBeforeNextMove = -1.0f;                     // pause left, seconds
    bool followGround = false;  // walk on the terrain (else in straight lines through the air)

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

    void PlayRandomWalkAnimation();
    void PlayRandomIdleAnimation();
    tg::Vector3 GetCurrentDestination() const;
    void ChooseNextDestination();
    void UpdateMovingToNextPatrolPoint();
    void UpdateWaitingForNextMove();

    // The walker has what it needs to walk (points and clips); false: it stands idle.
    bool canWalk() const { return canWalk_; }

private:
    void PlayRandom(const std::vector<tg::Asset<tg::AnimationClip>>& list);
    void ClearConstraints();
    // On the own object, found at the first run (nullptr once removed).
    tg::KeptRef<tg::AnimationPlayer> animator_;
    tg::KeptRef<tg::RigidBody> body_;
    bool canWalk_ = false;
};

}  // namespace game
