/*
 * Plays one random clip when the emitter first runs, then keeps the source's pitch equal to the
 * time scale each frame.
 */
#include "ballistics/as_sound_on_hit.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(AS_SoundOnHit, "AS_SoundOnHit");

void AS_SoundOnHit::fields(tg::Fields& f) {
    f("audiosource", audiosource);
    f("Sounds", Sounds);
}

void AS_SoundOnHit::Awake() {
    if (!GetComponent<tg::AudioSource>()) gameObject()->AddComponent<tg::AudioSource>();
}

void AS_SoundOnHit::Start() {
    auto* source = GetComponent<tg::AudioSource>();
    if (!source || Sounds.empty()) return;
    // Stays unset when there are no clips, which also keeps Update idle.
    audiosource = source;
    // Never so low at the start that the first moment of the sound is lost.
    source->pitch = tg::Mathf::Max(Time().timeScale, 0.5f);
    const auto& clip = Sounds[static_cast<size_t>(Rand().Range(0, static_cast<int>(Sounds.size())))];
    source->PlayOneShot(clip, 1.0f);
}

void AS_SoundOnHit::Update() {
    // The floor of 0.5 holds only until this runs: at time scale 0.2 the sound starts at 0.5, then
    // drops to 0.2.
    if (audiosource && !Sounds.empty()) audiosource->pitch = Time().timeScale;
}

}  // namespace game
