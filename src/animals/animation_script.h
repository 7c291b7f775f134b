#pragma once
// A bird's scripted two-leg path before the alarm: it glides to `target` playing `deathAnim`, flies on to
// `target2` playing `fly`, and perches there playing `idle`, with a one-frame `deathAnim` flutter once a
// second. `counter`: 1 to target, 2 to target2, 3 perched, 4 just after a flutter. The bird's own
// AnimationPlayer plays the clips (each start stops every other clip); a clip it lacks is added to it.
#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
class AnimationPlayer;
}

namespace game {

class animationScript : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> target;
    tg::Ref<tg::GameObject> target2;
    float speed = 0.0f;  // metres per second
    tg::Asset<tg::AnimationClip> deathAnim;
    tg::Asset<tg::AnimationClip> fly;
    tg::Asset<tg::AnimationClip> idle;
    int counter = 1;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Update() override;
    void delay();

private:
    bool At(const tg::Ref<tg::GameObject>& point) const;
    void MoveTowards(const tg::Ref<tg::GameObject>& point);
    void PlayOnly(const tg::Asset<tg::AnimationClip>& clip);
    void StopClip(const tg::Asset<tg::AnimationClip>& clip);
    tg::AnimationPlayer* Player(const tg::Asset<tg::AnimationClip>& clip);
};

}  // namespace game
