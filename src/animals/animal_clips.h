#pragma once
// Small helpers the animal behaviours share for reaching their animation component by clip and for the
// ground under an animal. Any phase before the animation phase of a frame.
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/scene/asset.h"

namespace game::animals {

// The state of `clip` on `player`, adding the clip first when the player does not hold it (scenes name a
// behaviour's clips without listing them twice). nullptr when either is missing.
tg::AnimationState* StateOf(tg::AnimationPlayer* player, const tg::Asset<tg::AnimationClip>& clip);

// The clip's state name, or empty when the clip is unset.
const std::string& ClipName(const tg::Asset<tg::AnimationClip>& clip);

// Ground height under `position` from the scene's terrain; false when there is none.
bool GroundHeight(tg::Engine& engine, tg::Vector3 position, float& height);

// A rotation facing along `direction`, or `current` when the direction is (almost) zero: an animal that
// stands on its point keeps its heading rather than snapping to face world +z.
tg::Quaternion FacingOr(tg::Vector3 direction, tg::Quaternion current);

}  // namespace game::animals
