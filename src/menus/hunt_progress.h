#pragma once
// HuntProgress: a hunt's record of success. Once the hunt's objective (`mission`) has seen its targets
// and then finds none left, it stores the next hunt's key = 1 (so the animal page opens it) and saves,
// once. Over the mission-complete screen it adds a button on to `nextScene` (the next hunt, or after an
// animal's fourth hunt the next animal's page). Main thread: per frame and GUI pass.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/gui/gui_skin.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class mission;

class HuntProgress : public tg::Behaviour {
public:
    tg::Ref<mission> objective;
    std::string nextKey;  // "Fox2" ...; empty after an animal's fourth hunt
    int nextScene = -1;   // where the on button leads; -1: no button
    tg::Asset<tg::GUISkin> guiSkin;
    int nextStyle = 20;   // custom style of the on button

    bool won = false;

    void fields(tg::Fields& f) override;
    void Update() override;
    void OnGUI() override;

private:
    bool sawTargets_ = false;
};

}  // namespace game
