#pragma once
// Small helpers the menu screens share: screen-fraction rectangles, the "True"/"False" switches, fonts
// fitted to the screen, the mouse handed back to the player.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/gui/gui_skin.h"
#include "platform/store/store.h"

namespace game::menus {

// (x, y, width, height) as fractions of the screen, in GUI pixels of `b`'s screen.
tg::Rect ScreenRect(const tg::Behaviour& b, float x, float y, float width, float height);

// Rewrites a switch key: it stays "False" when it is "False" and becomes "True" otherwise. Returns true
// when the switch is on. No save.
bool NormaliseSwitch(tg::Store& store, const char* key);
// True when the switch key holds exactly "True".
bool SwitchOn(const tg::Store& store, const char* key);
// Writes "True" or "False" to each of the keys.
void WriteSwitch(tg::Store& store, bool on, const char* key, const char* alsoKey = nullptr);

// Font sizes of the skin's custom styles follow the screen height: a size written in the skin is meant
// for a 720-pixel-high screen. The sizes the skin was loaded with are remembered per skin, so calling
// this every pass (and from several components sharing the skin) is safe. GUI pass only.
void FitSkinFonts(tg::GUISkin& skin, int screenHeight);

// Menus are driven by pointer: the cursor is shown and free.
void FreeCursor(tg::Engine& engine);

}  // namespace game::menus
