#pragma once
// Small helpers the animal behaviours share for reaching their animation component by clip and for the
// ground under an animal. Any phase before the animation phase of a frame.
#include <string>
#include <string_view>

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

// A state found on an animation component once and kept: states never move for the component's life, and
// looking them up by name every frame read each player's name list from memory again, at 1,000 animals.
// Good while the component (by handle, so a new one in a freed place is not taken for it) and the clip stay
// the same. Not a field.
struct KeptClipState {
    tg::Ref<tg::AnimationPlayer> player;
    const tg::AnimationClip* clip = nullptr;  // the clip it was found for (nullptr when found by a fixed name)
    tg::AnimationState* state = nullptr;
};
// StateOf through `kept`: by name only when the player or the clip differ from the kept ones.
tg::AnimationState* StateOf(tg::AnimationPlayer* player, const tg::Asset<tg::AnimationClip>& clip,
                            KeptClipState& kept);
// The state of `clip` on `player`, found by the clip's name (never added) through `kept`; nullptr when either
// is missing or the player holds no such clip.
tg::AnimationState* FindState(tg::AnimationPlayer* player, const tg::AnimationClip* clip, KeptClipState& kept);
// FindState(name) through `kept`, for a name that stays the same in every call with `kept`; a name the
// player lacks is looked for again in the next call (a clip of that name may be added meanwhile).
tg::AnimationState* FindState(tg::AnimationPlayer* player, std::string_view name, KeptClipState& kept);

// An object's animation component, remembered while the object and the component live (a look-up every
// frame walked the object's components with dynamic_cast, for each of 1,000 animals; the kept handle
// skips the handle table too).
struct AnimatorCache {
    tg::Ref<tg::GameObject> holder;
    tg::KeptRef<tg::AnimationPlayer> player;
};
// GetComponent<AnimationPlayer>() of `holder`'s target (nullptr for none), through `cache`.
tg::AnimationPlayer* AnimatorOf(const tg::Ref<tg::GameObject>& holder, AnimatorCache& cache);

// The clip's state name, or empty when the clip is unset.
const std::string& ClipName(const tg::Asset<tg::AnimationClip>& clip);

// Ground height under `position` from the scene's terrain; false when there is none.
bool GroundHeight(tg::Engine& engine, tg::Vector3 position, float& height);

// A rotation facing along `direction`, or `current` when the direction is (almost) zero: an animal that
// stands on its point keeps its heading rather than snapping to face world +z.
tg::Quaternion FacingOr(tg::Vector3 direction, tg::Quaternion current);

}  // namespace game::animals
