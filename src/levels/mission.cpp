#include "levels/mission.h"

#include "levels/timer_classes.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/scene/registry.h"
#include "shared/screen_frame.h"

namespace game {

TG_REGISTER_COMPONENT(mission, "mission");

void mission::fields(tg::Fields& f) {
    f("missioncomplete", missioncomplete);
    f("player", player);
    f("cam", cam);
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
    const ScreenFrame f = Board(engine());
    tg::GUI::depth = kBoardDepth;
    tg::GUI::DrawTexture(f.Frac(0.15f, 0.15f, 0.7f, 0.7f), missioncomplete.get());
    ShowSceneBehind();
    if (player) player->SetActive(false);
    // With the rig off nothing else gives back the cursor it locked; the buttons need it.
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
    auto go = [this](int scene) {
        ClearLevelEndFlags();
        engine().LoadScene(scene);
    };
    if (tg::GUI::Button(f.Frac(0.22f, 0.63f, 0.17f, 0.13f), "", 14)) go(2);
    if (tg::GUI::Button(f.Frac(0.42f, 0.63f, 0.17f, 0.13f), "", 10)) go(0);
    if (tg::GUI::Button(f.Frac(0.62f, 0.63f, 0.17f, 0.13f), "", 11)) {
        if (player) player->SetActive(true);
        go(engine().sceneIndex());
    }
    tg::GUI::depth = 0;
}

// The rig's camera goes off with the rig: the scene camera takes over where the hunter last looked, so the
// board stands over the hunt, not over black.
void mission::ShowSceneBehind() {
    if (!cam || cam->activeSelf()) return;
    tg::Camera* view = tg::Camera::main(engine());
    if (view && player && view->transform()->IsChildOf(player->transform()))
        cam->transform()->SetPositionAndRotation(view->transform()->position(), view->transform()->rotation());
    cam->SetActive(true);
}

ScreenFrame mission::Board(const tg::Engine& engine) {
    const float W = static_cast<float>(engine.info().screenWidth), H = static_cast<float>(engine.info().screenHeight);
    return ScreenFrame(W, H).Showing(0.15f, 0.7f);
}

}  // namespace game
