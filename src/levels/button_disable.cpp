/*
 * Registers the ten panel hiders by class name and gives them one shared Start and Update. Update
 * polls the end flags through the pointers each class passed in, until one is set.
 */
#include "levels/button_disable.h"

#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(ButtonDisable, "ButtonDisable");
TG_REGISTER_COMPONENT(ButtonDisable1, "ButtonDisable1");
TG_REGISTER_COMPONENT(ButtonDisable2, "ButtonDisable2");
TG_REGISTER_COMPONENT(ButtonDisable3, "ButtonDisable3");
TG_REGISTER_COMPONENT(ButtonDisable4, "ButtonDisable4");
TG_REGISTER_COMPONENT(ButtonDisable5, "ButtonDisable5");
TG_REGISTER_COMPONENT(ButtonDisable6, "ButtonDisable6");
TG_REGISTER_COMPONENT(ButtonDisable7, "ButtonDisable7");
TG_REGISTER_COMPONENT(ButtonDisable8, "ButtonDisable8");
TG_REGISTER_COMPONENT(ButtonDisable9, "ButtonDisable9");

void PanelHider::Start() {
    if (ScoreDisable) ScoreDisable->SetActive(true);
}

void PanelHider::Update() {
    if (hidden_) return;
    if (*complete_ || (over_ && *over_)) {
        if (ScoreDisable) ScoreDisable->SetActive(false);
        // Set even when there is no panel, which ends the polling either way.
        hidden_ = true;
    }
}

}  // namespace game
