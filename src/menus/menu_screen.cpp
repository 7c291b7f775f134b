/*
 * Turns screen fractions into pixel rectangles, reads and writes switches kept as text, and frees
 * the mouse. The functions that change the store do not save it, so the caller must.
 */
#include "menus/menu_screen.h"

#include "platform/app/screen.h"
#include "shared/stored_keys.h"

namespace game::menus {

tg::Rect ScreenRect(const tg::Behaviour& b, float x, float y, float width, float height) {
    const float W = static_cast<float>(b.ScreenWidth()), H = static_cast<float>(b.ScreenHeight());
    return {x * W, y * H, width * W, height * H};
}

bool NormaliseSwitch(tg::Store& store, const char* key) {
    // Text other than "False" counts as on here, while SwitchOn wants exactly "True", so normalise
    // a key before asking SwitchOn.
    const bool on = store.GetString(key) != keys::False;
    store.SetString(key, on ? keys::True : keys::False);
    return on;
}

bool SwitchOn(const tg::Store& store, const char* key) { return store.GetString(key) == keys::True; }

void WriteSwitch(tg::Store& store, bool on, const char* key, const char* alsoKey) {
    store.SetString(key, on ? keys::True : keys::False);
    if (alsoKey) store.SetString(alsoKey, on ? keys::True : keys::False);
}

void FreeCursor(tg::Engine& engine) {
    tg::SetCursorLocked(engine, false);
    tg::SetCursorVisible(engine, true);
}

}  // namespace game::menus
