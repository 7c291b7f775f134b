#include "levels/mission.h"

#include "levels/timer_classes.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(mission, "mission");

void mission::fields(tg::Fields& f) {
    f("missioncomplete", missioncomplete);
    f("player", player);
    f("guiSkin", guiSkin);
}

void mission::Start() {
    enemykill = false;
    Count();
}

void mission::Update() { Count(); }

void mission::Count() {
    enimies.clear();
    aunti.clear();
    for (tg::GameObject* o : FindGameObjectsWithTag("Enemy")) enimies.emplace_back(o);
    for (tg::GameObject* o : FindGameObjectsWithTag("aunti")) aunti.emplace_back(o);
    enimiesleft = static_cast<int>(enimies.size() + aunti.size());
}

void mission::OnGUI() {
    if (enimiesleft != 0) return;
    tg::GUI::skin = guiSkin.get();
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    tg::GUI::DrawTexture({0.15f * W, 0.15f * H, 0.7f * W, 0.7f * H}, missioncomplete.get());
    if (player) player->SetActive(false);
    // With the rig off nothing else gives back the cursor it locked; the buttons need it.
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
    auto go = [this](int scene) {
        ClearLevelEndFlags();
        engine().LoadScene(scene);
    };
    if (tg::GUI::Button({0.22f * W, 0.63f * H, 0.17f * W, 0.13f * H}, "", 14)) go(2);
    if (tg::GUI::Button({0.42f * W, 0.63f * H, 0.17f * W, 0.13f * H}, "", 10)) go(0);
    if (tg::GUI::Button({0.62f * W, 0.63f * H, 0.17f * W, 0.13f * H}, "", 11)) {
        if (player) player->SetActive(true);
        go(engine().sceneIndex());
    }
}

}  // namespace game
