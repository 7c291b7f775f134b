#pragma once
// Small helpers the menu screens share: screen-fraction rectangles, the "True"/"False" switches, the mouse
// handed back to the player. (Fonts follow the screen through the skins' design height.)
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

// Menus are driven by pointer: the cursor is shown and free.
void FreeCursor(tg::Engine& engine);

}  // namespace game::menus
