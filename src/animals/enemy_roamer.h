#pragma once
// Enemy, the roamer: keeps its animal running, alarm or not and paused or not, towards random points of
// the square from -200 to 199 m around the world origin, choosing a new point every 100 to 499 frames
// (a count of frames, not seconds). It moves its object directly and stays level with its own height; with
// `followGround` it keeps its feet on the scene's terrain instead. Main thread, per frame.
#include "animals/animal_clips.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
class GameObject;
}  // namespace tg

namespace game {

class Enemy : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> Myself;  // its animation component plays "Run"
    float Speed = 3.0f;              // metres per second
    tg::Vector3 targetPosition;      // the point being run to
    int timethink = 0;               // frames left before a new point
    bool followGround = false;       // stand on the terrain (else run level at its own height)

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void CrossFadeRun();
    animals::AnimatorCache myselfAnimator_;
    animals::KeptClipState runKept_;  // Myself's state "Run"
};

}  // namespace game
