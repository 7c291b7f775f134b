#include "platform/anim/animation_system.h"

#include <algorithm>
#include <memory>

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/prefetch.h"

namespace tg {


AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* s = engine.system<AnimationSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(AnimationPlayer* player) {
    for (auto& p : players_)
        if (p.get() == player) return;
    players_.push_back(player);
}

void AnimationSystem::Animate(Engine& engine) {
    players_.erase(std::remove_if(players_.begin(), players_.end(), [](auto& p) { return !p; }), players_.end());
    const float dt = engine.time().deltaTime;
    const int frame = engine.time().frameCount;
    // Index loop: a player's pose writes never add players, but stay safe if one is made meanwhile.
    for (size_t i = 0; i < players_.size(); ++i) {
        // Players and then their states and joints asked for ahead: at 1,000 animals each is out in memory.
        if (i + kPrefetchAhead < players_.size())
            if (const AnimationPlayer* far = players_[i + kPrefetchAhead].get()) far->PrefetchSelf();
        if (i + kPrefetchAhead / 2 < players_.size())
            if (const AnimationPlayer* near = players_[i + kPrefetchAhead / 2].get()) near->PrefetchState();
        AnimationPlayer* p = players_[i].get();
        if (p && p->isActiveAndEnabled()) p->Animate(dt, frame);
    }
}

}  // namespace tg
