#pragma once
// Small helpers the animal behaviours share for reaching their animation component by clip and for the
// ground under an animal. Any phase before the animation phase of a frame.
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace game::animals {

// The state of `clip` on `player`, adding the clip first when the player does not hold it (scenes name a
// behaviour's clips without listing them twice). nullptr when either is missing.
tg::AnimationState* StateOf(tg::AnimationPlayer* player, const tg::Asset<tg::AnimationClip>& clip);

// An object's animation component, remembered while the object and the component live (a look-up every
// frame walked the object's components with dynamic_cast, for each of 1,000 animals).
struct AnimatorCache {
    tg::Ref<tg::GameObject> holder;
    tg::Ref<tg::AnimationPlayer> player;
};
// GetComponent<AnimationPlayer>() of `holder` (nullptr for none), through `cache`.
tg::AnimationPlayer* AnimatorOf(tg::GameObject* holder, AnimatorCache& cache);

// The clip's state name, or empty when the clip is unset.
const std::string& ClipName(const tg::Asset<tg::AnimationClip>& clip);

// Ground height under `position` from the scene's terrain; false when there is none.
bool GroundHeight(tg::Engine& engine, tg::Vector3 position, float& height);

// A rotation facing along `direction`, or `current` when the direction is (almost) zero: an animal that
// stands on its point keeps its heading rather than snapping to face world +z.
tg::Quaternion FacingOr(tg::Vector3 direction, tg::Quaternion current);

}  // namespace game::animals
