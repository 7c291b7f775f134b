#pragma once
// A sound emitter in the world: when it first runs it picks one of its clips at random and plays it, but only
// while the stored "SoundOn" is exactly "True" (a missing switch keeps it silent).
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
}

namespace game {

class _3dSound : public tg::Behaviour {
public:
    std::vector<tg::Asset<tg::AudioClip>> sounds;
    tg::Ref<tg::AudioSource> audioSource;  // the object's own source when it has one

    void fields(tg::Fields& f) override;
    void Start() override;
};

}  // namespace game
