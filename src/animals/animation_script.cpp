/*
 * Moves a bird along two legs and picks its clip from counter and from whether it stands on a
 * point. Update runs its checks in path order, so reaching the first point and starting the second
 * leg happen in the same frame. Once perched, Update and the delayed call hand counter back and
 * forth between 3 and 4.
 */
#include "animals/animation_script.h"

#include "platform/anim/animation_player.h"
#include "platform/core/transform.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(animationScript, "animationScript");

void animationScript::fields(tg::Fields& f) {
    f("target", target);
    f("target2", target2);
    f("speed", speed);
    f("deathAnim", deathAnim);
    f("fly", fly);
    f("idle", idle);
    f("counter", counter);
}

void animationScript::methods(tg::Methods& m) { m("delay", &animationScript::delay); }

void animationScript::Update() {
    if (counter == 1) {
        PlayOnly(deathAnim);
        MoveTowards(target);
    }
    // Read before the arrival test, which sets it as well, so the second leg also starts in the
    // frame of arrival.
    bool secondLeg = counter == 2;
    if (At(target)) {
        StopClip(deathAnim);
        PlayOnly(fly);
        counter = 2;
        secondLeg = true;
    }
    if (secondLeg) {
        PlayOnly(fly);
        MoveTowards(target2);
    }
    if (At(target2)) {
        StopClip(fly);
        counter = 3;
        PlayOnly(idle);
        // Queued again in each frame spent on the point. The first call to come due cancels the
        // others in delay, and the next frame starts a new wait, so the flutter comes about once a
        // second.
        Invoke("delay", 1.0f);
    }
}

void animationScript::delay() {
    counter = 4;
    CancelInvoke("delay");
    StopClip(fly);
    PlayOnly(deathAnim);
}

bool animationScript::At(const tg::Ref<tg::GameObject>& point) const {
    // Compares positions directly, which works because MoveTowards stops on the point instead of
    // passing it. An unset point never counts as reached.
    return point && transform()->position() == point->transform()->position();
}

void animationScript::MoveTowards(const tg::Ref<tg::GameObject>& point) {
    if (!point) return;
    tg::Transform* t = transform();
    t->SetPosition(tg::Vector3::MoveTowards(t->position(), point->transform()->position(),
                                            speed * Time().deltaTime));
}

tg::AnimationPlayer* animationScript::Player(const tg::Asset<tg::AnimationClip>& clip) {
    auto* player = GetComponent<tg::AnimationPlayer>();
    if (!player || !clip) return nullptr;
    // Playing and stopping both look the clip up by name, so a missing one is added first.
    if (!player->HasState(clip->name)) player->AddClip(clip);
    return player;
}

void animationScript::PlayOnly(const tg::Asset<tg::AnimationClip>& clip) {
    if (auto* player = Player(clip)) player->Play(clip->name, tg::PlayMode::StopAll);
}

void animationScript::StopClip(const tg::Asset<tg::AnimationClip>& clip) {
    if (auto* player = Player(clip)) player->Stop(clip->name);
}

}  // namespace game
