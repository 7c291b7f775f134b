/*
 * Chooses the clip once, at start, and assigns it to the source even when the stored switch then
 * keeps it silent.
 */
#include "play/3d_sound.h"

#include "platform/core/random.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(_3dSound, "3dSound");

void _3dSound::fields(tg::Fields& f) {
    f("sounds", sounds);
    f("audioSource", audioSource);
}

void _3dSound::Start() {
    // A source on this object replaces the one loaded from the scene, which serves only as the
    // fallback.
    if (auto* own = GetComponent<tg::AudioSource>()) audioSource = tg::Ref<tg::AudioSource>(own);
    if (!audioSource || sounds.empty()) return;
    const int k = Rand().Range(0, static_cast<int>(sounds.size()));
    audioSource->clip = sounds[static_cast<size_t>(k)];
    if (Settings().GetString(keys::SoundOn) == "True") audioSource->Play();
}

}  // namespace game
