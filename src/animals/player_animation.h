#pragma once
// Locomotion blending from how a body really moves. PlayerAnimation measures its body's velocity once per
// frame (in the frame's first physics step, over the game time the frame's movers had), picks the
// directional clip (MoveAnimation) whose own travel direction and speed match best, cross-fades to it on
// layer 1 (kept in step), and blends the idle clip (layer 2) in as the speed drops from `minWalkSpeed` to
// `maxIdleSpeed`. Standing, the locomotion clips fade out so the clips of lower layers (a walker's graze)
// show. With `rootBone` and `upperBodyBone` set it twists the lower body towards the travel direction and the
// upper body back (and plays `turn` when the legs catch up with a standing body); with neither bone nor turn
// clip there is nothing to show it by and the twist (`lowerBody*`) is not worked out. `rigid` names the
// measured body; without one the component's own object is measured.
// Main thread: physics step, per frame, after the frame.
#include <string>
#include <vector>

#include "animals/animal_clips.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
class Transform;
class RigidBody;
class AnimationPlayer;
}  // namespace tg

namespace game {

// One directional locomotion clip.
struct MoveAnimation {
    tg::Asset<tg::AnimationClip> clip;  // the walk or run cycle
    tg::Vector3 velocity;               // metres per second, local to the character, that the clip shows
    float weight = 0.0f;                // working values
    bool currentBest = false;
    float speed = 0.0f;                 // horizontal length of velocity
    float angle = 0.0f;                 // horizontal angle of velocity, degrees
    animals::KeptClipState kept;        // the clip's state (PlayerAnimation keeps it)

    void fields(tg::Fields& f);
    void Init();
};

class PlayerAnimation : public tg::Behaviour {
public:
    tg::Ref<tg::RigidBody> rigid;
    tg::Ref<tg::Transform> rootBone;        // lower body, twisted towards the travel direction
    tg::Ref<tg::Transform> upperBodyBone;   // upper body, twisted back
    float maxIdleSpeed = 0.5f;              // metres per second: at or below, idle has full weight
    float minWalkSpeed = 2.0f;              // at or above, idle has none
    tg::Asset<tg::AnimationClip> idle;
    tg::Asset<tg::AnimationClip> turn;
    std::vector<MoveAnimation> moveAnimations;
    std::string jump;                       // clip played while off the ground; empty: none
    tg::Ref<tg::AnimationPlayer> animationComponent;
    bool ground = false;                    // set from outside

    tg::Vector3 lastPosition, velocity, localVelocity;
    float speed = 0.0f;                     // horizontal, metres per second, own frame
    float angle = 0.0f;                     // travel angle, degrees, own frame
    float lowerBodyDeltaAngle = 0.0f;
    float idleWeight = 0.0f;
    tg::Vector3 lowerBodyForwardTarget{0, 0, 1};
    tg::Vector3 lowerBodyForward{0, 0, 1};
    int bestAnimation = -1;                 // index into moveAnimations; -1: none

    static float HorizontalAngle(tg::Vector3 direction);

    void fields(tg::Fields& f) override;
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    tg::Transform* Measured();
    tg::AnimationPlayer* Animator();  // animationComponent's target, kept
    // 1 at or below maxIdleSpeed, 0 at or above minWalkSpeed; a step when the two are equal.
    float IdleShare() const;
    void ChooseMoveAnimation();
    void FadeOutLocomotion();
    void TwistStanding(float dt);
    void TwistMoving(float dt);
    float measuredTime_ = 0.0f;  // game time the movers had since the last measurement
    animals::KeptClipState idleKept_, turnKept_;
    tg::KeptRef<tg::AnimationPlayer> animator_;  // of animationComponent
    tg::KeptRef<tg::RigidBody> rigid_;           // of rigid
};

}  // namespace game
