#include "menus/hunt_progress.h"

#include "levels/mission.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(HuntProgress, "HuntProgress");

void HuntProgress::fields(tg::Fields& f) {
    f("objective", objective);
    f("nextKey", nextKey);
    f("nextScene", nextScene);
    f("guiSkin", guiSkin);
    f("nextStyle", nextStyle);
}

void HuntProgress::Update() {
    if (won || !objective) return;
    // The objective counts its targets every frame; before its first count it reads 0, so a win needs
    // targets seen first.
    if (objective->enimiesleft > 0) sawTargets_ = true;
    if (!sawTargets_ || objective->enimiesleft != 0) return;
    won = true;
    if (nextKey.empty()) return;
    Settings().SetInt(nextKey, 1);
    Settings().Save();
}

void HuntProgress::OnGUI() {
    if (!won || nextScene < 0 || !guiSkin) return;
    tg::GUI::skin = guiSkin.get();
    tg::GUI::depth = kBoardDepth;  // on the objective's board
    // In the board's open middle, between the title and the row of buttons: the way on, first to see.
    if (tg::GUI::Button(mission::Board(engine()).Frac(0.42f, 0.47f, 0.17f, 0.1f), "", nextStyle))
        engine().LoadScene(nextScene);
}

}  // namespace game
