#pragma once
// The continue screen: covers the screen with `tap_to_cont`, plays its own sound source only when the stored
// "MusicOn" is exactly "True", and asks for scene 1 when it first runs (the load completes next frame).
#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class tap_to_continue : public tg::Behaviour {
public:
    tg::Asset<tg::Texture> tap_to_cont;

    void fields(tg::Fields& f) override { f("tap_to_cont", tap_to_cont); }
    void Start() override;
    void OnGUI() override;
};

}  // namespace game
