#pragma once
// The animation phase: after the per-frame calls and delayed calls, before LateUpdate, every live
// AnimationPlayer (enabled, object active) advances by Time().deltaTime and writes its pose. Game time, so
// animation stops at time scale 0 and slows in slow motion.
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace tg {

class AnimationPlayer;
class Engine;

class AnimationSystem final : public EngineSystem {
public:
    // The engine's animation system; an engine made without one (a bare test engine) gets one added.
    static AnimationSystem& Of(Engine& engine);

    // Players add themselves when created; removed ones are dropped on the next animation phase.
    void Add(AnimationPlayer* player);
    void Animate(Engine& engine) override;

private:
    std::vector<Ref<AnimationPlayer>> players_;
};

}  // namespace tg
