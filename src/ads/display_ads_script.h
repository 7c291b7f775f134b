#pragma once
// The ads test panel: five text buttons in the skin's default button style, each storing 1 under its
// signal key ("Load", "Pause", "GameOver", "LevelClear", "RewardVideo"). Nothing reads the keys.
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
}

namespace game {

class DisplayAdsScript : public tg::Behaviour {
public:
    tg::Asset<tg::GUISkin> guiSkin;  // none: the built-in look

    void fields(tg::Fields& f) override;
    void OnGUI() override;
};

}  // namespace game
