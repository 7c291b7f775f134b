/*
 * On the G key, resizes the window, picks a free file number, captures the screen and stores where
 * the next search begins.
 */
#include "levels/take_screen_shot.h"

#include "levels/screenshot_names.h"
#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(takeScreenShot, "takeScreenShot");

void takeScreenShot::Update() {
    if (!Input().GetKeyDown(tg::Key::G)) return;
    tg::SetResolution(engine(), 640, 1136, false);
    resolution = std::to_string(ScreenWidth()) + "X" + std::to_string(ScreenHeight());
    const std::string prefix = "ScreenShot-" + resolution + "-";
    // The stored number is only a starting point: with 5 stored and files 5 and 6 present, n
    // becomes 7 and 8 is stored.
    const int n = NextFreeScreenshotNumber(engine(), prefix, Settings().GetInt(keys::number));
    tg::CaptureScreenshot(engine(), prefix + std::to_string(n) + ".png", 2);
    Settings().SetInt(keys::number, n + 1);
}

}  // namespace game
