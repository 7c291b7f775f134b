#pragma once
// The short-lived emitter a hit zone leaves at the hit point: plays one of its clips once at full volume,
// pitched with the global time scale so a hit sound slows down with slow motion. Its object always has an
// audio source (one is added when the component is created without one).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
struct AudioClip;
class AudioSource;
}

namespace game {

class AS_SoundOnHit : public tg::Behaviour {
public:
    tg::Ref<tg::AudioSource> audiosource;         // its own object's source, taken when it first runs
    std::vector<tg::Asset<tg::AudioClip>> Sounds; // set by the zone that spawned it

    void fields(tg::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
