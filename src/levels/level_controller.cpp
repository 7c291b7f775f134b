// The level machine: start, the clock, the hit trigger, the delayed calls and the actions of the end-screen
// buttons. The screens themselves are drawn in level_screens.cpp.
#include "levels/level_controller.h"

#include <cmath>

#include "levels/ads_request.h"
#include "levels/screenshot_names.h"
#include "levels/timer_classes.h"
#include "platform/app/open_url.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "shared/shared_state.h"
#include "shared/store_pages.h"
#include "shared/stored_keys.h"

namespace game {

void LevelController::fields(tg::Fields& f) {
    f("player", player);
    f("time", time);
    f("guiSkin", guiSkin);
    f("missioncomplete", missioncomplete);
    f("missioncomplete1", missioncomplete1);
    f("levelfail", levelfail);
    f("levelfail1", levelfail1);
    f("cam", cam);
    f("level_second", level_second);
    f("objective_level2", objective_level2);
    f("objective2", objective2);
    if (rules_.hasFreezeFlag) f(rules_.freezeFlagName, timer_hide_bool);
}

void LevelController::methods(tg::Methods& m) {
    m("lateaye", &LevelController::lateaye);
    m("abc", &LevelController::abc);
    m("load", &LevelController::load);
    m("Load", &LevelController::Load);
}

void LevelController::Awake() {
    if (rules_.nextAtStart) next = true;
}

void LevelController::Start() {
    if (shared_.LevelClear && rules_.levelEndAds) *shared_.LevelClear = true;
    if (rules_.resetsDeathAd) *shared_.Death_Ad = true;
    timer_hide_bool = false;
    *shared_.levelRestart = false;
    if (shared_.enemyLength) *shared_.enemyLength = 0;
    next = rules_.nextAtStart;
    nex = false;
    if (player) player->SetActive(true);
    if (cam) cam->SetActive(false);
    minutes = seconds = fraction = 0;
    *shared_.myTimer = rules_.clockStart;
    *shared_.MissionComplete_bool = false;
    *shared_.GameOver_bool = false;
}

void LevelController::Update() {
    // Reaching or passing the target wins: one bullet may count several zones and jump over it. Not while
    // the objective screen shows, or the won screen would come back under it.
    if (Hits() && !level_second && *shared_.enemyLength >= rules_.target) {
        if (rules_.winLog) tg::Log(rules_.winLog);
        Invoke("lateaye", 2.0f);
    }
    if (!ScoreShared::isPausee) *shared_.myTimer -= Time().deltaTime;
    CountClock();
    if (rules_.screenshotKey) TakeDebugScreenshots();
}

void LevelController::CountClock() {
    isInMyTimer = true;
    const int t = static_cast<int>(*shared_.myTimer);  // truncates toward zero
    minutes = t / 60;
    seconds = t % 60;
    fraction = static_cast<int>(*shared_.myTimer * 100.0f) % 100;
}

void LevelController::TakeDebugScreenshots() {
    if (!Input().GetKey(tg::Key::Z)) return;
    // The counter starts again in every scene: skip numbers an earlier scene or run already wrote.
    i = NextFreeScreenshotNumber(engine(), "ScreenShot", i);
    tg::CaptureScreenshot(engine(), "ScreenShot" + std::to_string(i) + ".png", 2);
    ++i;
}

void LevelController::lateaye() {
    next = true;
    if (rules_.gatedByNex) nex = true;  // without it the last level's won screen could never open
}

void LevelController::abc() {
    if (shared_.min) *shared_.min = false;
}

void LevelController::load() {
    if (rules_.loadKey) Settings().SetInt(rules_.loadKey, rules_.loadValue);
    GoTo(engine().sceneIndex() + 1);
}

void LevelController::EndTheHunt() {
    if (cam) cam->SetActive(true);
    if (player) player->SetActive(false);
    // The rig locked and hid the cursor; with it off, every end screen must give it back or a mouse
    // player could press none of its buttons (the older screens never did).
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
}

void LevelController::AdvertisementStep(const char* key) {
    Settings().SetInt(keys::paused, 1);
    RequestInterstitial(engine());
    Settings().SetInt(key, 1);
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
}

void LevelController::PressNext() {
    Status5Shared::died = 0;
    Invoke("load", 2.0f);
}

void LevelController::Restart() {
    *shared_.levelRestart = true;
    GoTo(engine().sceneIndex());
}

void LevelController::GoTo(int scene) {
    ClearLevelEndFlags();
    engine().LoadScene(scene);
}

void LevelController::OpenMakerStorePage() { tg::OpenURL(pages::MakerStore); }

void LevelController::OpenGameStorePage() { tg::OpenURL(pages::GameStore); }

}  // namespace game
