#pragma once
// An ejected case (spawned by Gun, destroyed 5 s later): on every contact it plays one of its landing sounds
// at random and spawns its hit effect, removed 3 s later. Its sounds follow slow motion (pitch = time scale,
// never below 0.5).
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "platform/scene/template_ref.h"

namespace game {

class ShellDrop : public tg::Behaviour {
public:
    tg::Ref<tg::AudioSource> audiosource;          // taken at first run when Sounds has entries
    tg::TemplateRef ParticleHit;                   // landing effect
    std::vector<tg::Asset<tg::AudioClip>> Sounds;  // landing sounds

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const tg::Collision& collision) override;
};

}  // namespace game
