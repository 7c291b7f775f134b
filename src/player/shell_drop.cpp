/*
 * Start settles once whether the case can make a sound, by keeping or clearing audiosource; Update
 * and the collision handler both test that reference. The hit effect does not depend on it, so a
 * case without sounds still spawns its effect.
 */
#include "player/shell_drop.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(ShellDrop, "ShellDrop");

void ShellDrop::fields(tg::Fields& f) {
    f("audiosource", audiosource);
    f("ParticleHit", ParticleHit);
    f("Sounds", Sounds);
}

void ShellDrop::Start() {
    tg::AudioSource* source = GetComponent<tg::AudioSource>();
    audiosource = source && !Sounds.empty() ? source : nullptr;
}

void ShellDrop::Update() {
    if (audiosource) audiosource->pitch = std::max(Time().timeScale, 0.5f);
}

void ShellDrop::OnCollisionEnter(const tg::Collision&) {
    if (audiosource && !Sounds.empty()) {
        const auto& clip = Sounds[static_cast<size_t>(Rand().Range(0, static_cast<int>(Sounds.size())))];
        // A slot in the list may hold no clip; that contact is then silent.
        if (clip) audiosource->PlayOneShot(clip);
    }
    if (ParticleHit) {
        if (tg::GameObject* fx = Instantiate(ParticleHit, transform()->position(), transform()->rotation()))
            Destroy(fx, 3.0f);
    }
}

}  // namespace game
