#include "animals/animal_clips.h"

#include "platform/physics/terrain.h"

namespace game::animals {

const std::string& ClipName(const tg::Asset<tg::AnimationClip>& clip) {
    static const std::string none;
    return clip ? clip->name : none;
}

tg::AnimationState* StateOf(tg::AnimationPlayer* player, const tg::Asset<tg::AnimationClip>& clip) {
    if (!player || !clip) return nullptr;
    if (tg::AnimationState* s = player->FindState(clip->name)) return s;
    player->AddClip(clip);
    return player->FindState(clip->name);
}

tg::AnimationPlayer* AnimatorOf(tg::GameObject* holder, AnimatorCache& cache) {
    if (!holder) return nullptr;
    if (tg::AnimationPlayer* p = cache.player.get(); p && cache.holder == holder) return p;
    tg::AnimationPlayer* p = holder->GetComponent<tg::AnimationPlayer>();
    cache.holder = holder;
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
    if (direction.sqrMagnitude() < 1e-8f) return current;
    return tg::Quaternion::LookRotation(direction);
}

}  // namespace game::animals
