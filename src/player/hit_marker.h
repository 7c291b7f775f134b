#pragma once
// A brief hit marker: four short ticks round the middle of the screen for `seconds` (real time, so slow
// motion does not stretch it) after every bullet that strikes an animal's hit zone (the score's hit count
// rises), fading out; `size` is its side as a share of the screen height. GUI pass only draws it.
#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class HitMarker : public tg::Behaviour {
public:
    tg::Asset<tg::Texture> Marker;
    float seconds = 0.3f;
    float size = 0.07f;

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    bool showing() const;  // for tests and the state dump

private:
    int lastHits_ = 0;
    float shownAt_ = -1000.0f;  // unscaled seconds
};

}  // namespace game
