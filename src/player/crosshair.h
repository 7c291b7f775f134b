#pragma once
// A stand-alone crosshair: each GUI pass draws CrosshairImg centred on the screen at its own pixel size,
// tinted white at 0.8 opacity.
#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class Crosshair : public tg::Behaviour {
public:
    tg::Asset<tg::Texture> CrosshairImg;

    void fields(tg::Fields& f) override;
    void OnGUI() override;
};

}  // namespace game
