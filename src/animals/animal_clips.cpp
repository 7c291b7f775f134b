/*
 * Gives the animal behaviours quick access to clip states, the animation component, the ground
 * height and a heading. The cached look-ups share one pattern: if the kept handle and key still
 * match, the kept pointer is returned, otherwise the search runs and its result replaces the
 * cache. The caller owns each cache and passes it in again on the next call.
 */
#include "animals/animal_clips.h"

#include "platform/physics/terrain.h"

namespace game::animals {

const std::string& ClipName(const tg::Asset<tg::AnimationClip>& clip) {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return clip ? clip->name : none;
}

tg::AnimationState* StateOf(tg::AnimationPlayer* player, const tg::Asset<tg::AnimationClip>& clip) {
    if (!player || !clip) return nullptr;
    if (tg::AnimationState* s = player->FindState(clip->name)) return s;
    player->AddClip(clip);
    return player->FindState(clip->name);
}

namespace {
// A null state never counts as kept, so a failed search is repeated on the next call instead of
// being remembered.
bool StillKept(tg::AnimationPlayer* player, const tg::AnimationClip* clip, const KeptClipState& kept) {
    return kept.state && kept.clip == clip && kept.player.SameHandle(tg::Ref<tg::AnimationPlayer>(player));
}
}  // namespace

tg::AnimationState* StateOf(tg::AnimationPlayer* player, const tg::Asset<tg::AnimationClip>& clip,
                            KeptClipState& kept) {
    if (!player || !clip) return nullptr;
    if (StillKept(player, clip.get(), kept)) return kept.state;
    kept = {player, clip.get(), StateOf(player, clip)};
    return kept.state;
}

tg::AnimationState* FindState(tg::AnimationPlayer* player, const tg::AnimationClip* clip, KeptClipState& kept) {
    if (!player || !clip) return nullptr;
    if (StillKept(player, clip, kept)) return kept.state;
    kept = {player, clip, player->FindState(clip->name)};
    return kept.state;
}

tg::AnimationState* FindState(tg::AnimationPlayer* player, std::string_view name, KeptClipState& kept) {
    if (!player) return nullptr;
    // The clip key is null here and the name is not compared, so one cache must serve one name
    // only; a second name would get the first one's state.
    if (StillKept(player, nullptr, kept)) return kept.state;
    kept = {player, nullptr, player->FindState(name)};
    return kept.state;
}

tg::AnimationPlayer* AnimatorOf(const tg::Ref<tg::GameObject>& holder, AnimatorCache& cache) {
    // The same object (by handle) with its component still there: nothing to read but the kept pointer.
    if (cache.holder.SameHandle(holder))
        if (tg::AnimationPlayer* p = cache.player.get()) return p;
    tg::GameObject* h = holder.get();
    if (!h) return nullptr;
    tg::AnimationPlayer* p = h->GetComponent<tg::AnimationPlayer>();
    cache.holder = holder;
    // May store null when the object has no such component; the check at the top then fails and
    // the next call searches again.
    cache.player = p;
    return p;
}

bool GroundHeight(tg::Engine& engine, tg::Vector3 position, float& height) {
    const tg::Terrain* t = tg::Terrain::FirstLive(engine);
    if (!t) return false;
    height = t->SampleHeight(position);
    return true;
}

tg::Quaternion FacingOr(tg::Vector3 direction, tg::Quaternion current) {
    // The limit applies to the squared length, so directions shorter than 0.0001 count as zero.
    if (direction.sqrMagnitude() < 1e-8f) return current;
    return tg::Quaternion::LookRotation(direction);
}

}  // namespace game::animals
