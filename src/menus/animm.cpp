/*
 * Leaves the intro scene by whichever comes first: the timed call to badl that Start arms, or a
 * press of the button that OnGUI draws.
 */
#include "menus/animm.h"

#include "menus/menu_screen.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(animm, "animm");

void animm::fields(tg::Fields& f) {
    f("guiSkin", guiSkin);
    f("caption", caption);
}

void animm::methods(tg::Methods& m) { m("badl", &animm::badl); }

void animm::Start() {
    Invoke("badl", 15.0f);
    menus::FreeCursor(engine());
}

void animm::badl() { engine().LoadScene(2); }

void animm::OnGUI() {
    if (!guiSkin) return;
    tg::GUI::skin = guiSkin.get();
    // The height fraction keeps the picture's 900 by 200 shape on any screen: at 1600 x 900 it
    // comes out 1120 wide and about 249 high.
    if (caption) tg::GUI::DrawTexture(menus::ScreenRect(*this, 0.15f, 0.08f, 0.7f, 0.7f * 200 / 900 * ScreenWidth() / ScreenHeight()), caption.get());
    if (tg::GUI::Button(menus::ScreenRect(*this, 0.7f, 0.7f, 0.2f, 0.1f), "", 45)) engine().LoadScene(3);
}

}  // namespace game
