// The level controllers' GUI pass: bonus label, clock, and the won, failed and objective screens of the two
// layouts. The screens' boards and buttons are fractions of a 16:9 frame in the middle of the screen (moved
// so each screen shows whole), the clock's of one against the left edge (shared/screen_frame.h); the
// newer screens' buttons are 0.11 H x 2.33 (Wide).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/level_controller.h"
#include "levels/utils_ex.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/store/store.h"
#include "shared/screen_frame.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace game {
namespace {

// "{0:00}": at least two digits, a minus sign before them for negative parts.
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02d" : "%02d", std::abs(v));
    return buf;
}

}  // namespace

float LevelController::W() const { return static_cast<float>(ScreenWidth()); }
float LevelController::H() const { return static_cast<float>(ScreenHeight()); }

ScreenFrame LevelController::Screen(float x, float w) const { return ScreenFrame(W(), H()).Showing(x, w); }

tg::Rect LevelController::Wide(const ScreenFrame& f, float x, float y) const {
    return f.At(x, y, 0.11f * H() * 2.33f, 0.11f * H());
}

void LevelController::OnGUI() {
    tg::GUI::skin = guiSkin.get();
    // The objective opens from the pass after the continue press: its play button sits where continue
    // was, and the same release would press it too.
    const bool objective = level_second;
    if (rules_.bonusText) DrawBonusLabel();
    DrawClockFrame();
    tg::GUI::depth = kBoardDepth;  // the screens above the score display's frames
    if (WonNow()) ShowWon();
    // Any clock run out without a win ends the level, whatever the kill count: otherwise the clock would
    // run on below zero with no screen and no way on.
    if (*shared_.myTimer <= 0.0f) ShowFailed();
    if (objective) ShowObjective();
    tg::GUI::depth = 0;
    DrawClockLabel();
}

bool LevelController::WonNow() {
    const bool inTime = *shared_.myTimer > 0.0f;
    switch (rules_.trigger) {
        case WinTrigger::DeathsNow:
            return next && Status5Shared::died >= rules_.target && inTime;
        case WinTrigger::DeathsDelayed:
            if (!level_second && Status5Shared::died >= rules_.target && inTime) Invoke("lateaye", 2.0f);
            return next;
        case WinTrigger::Hits:
            return rules_.gatedByNex ? nex : next;
    }
    return false;
}

void LevelController::DrawBonusLabel() {
    if (!shared_.min || !*shared_.min) return;
    const tg::Rect& b = rules_.bonusRect;
    tg::GUI::Label(ScreenFrame(W(), H()).Frac(b.x, b.y, b.width, b.height), rules_.bonusText, 15);
    Invoke("abc", 3.0f);
}

void LevelController::DrawClockFrame() {
    const ScreenFrame left(W(), H(), ScreenAnchor::Left);
    if (rules_.oldClock) {
        tg::GUI::DrawTexture(left.Frac(0.1f, 0.04f, 0.3f, 0.06f), time.get());
        return;
    }
    const float r = UtilsEx::GetTextHeight(left.width() / H());
    tg::GUI::DrawTexture(left.At(0.02f, r, 0.12f * H() * 3.02f, 0.12f * H()), time.get());
}

void LevelController::DrawClockLabel() {
    if (!isInMyTimer) return;
    const ScreenFrame left(W(), H(), ScreenAnchor::Left);
    if (rules_.oldClock) {
        textTime = TwoDigits(minutes) + ":" + TwoDigits(seconds) + ":" + TwoDigits(fraction);
        tg::GUI::Label(left.At(rules_.oldClockLabelX, 0.045f, 3 * W(), 3 * H()), textTime, 15);
        return;
    }
    if (!timer_hide_bool) textTime = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    tg::GUI::Label({left.X((0.006f + 0.23f) * 0.5f), UtilsEx::GetTextTimeHeight(H()), W(), H()}, textTime, 15);
}

void LevelController::ShowWon() {
    tg::Store& store = Settings();
    if (rules_.layout == LevelLayout::New) {
        if (rules_.doneKey && store.GetInt(rules_.doneKey) == 0) {
            store.SetInt(keys::max_levels, rules_.maxLevels);
            store.SetInt(rules_.doneKey, 1);
            store.Save();
        }
        timer_hide_bool = true;
        store.SetInt(rules_.recordKey, 1);
        if (rules_.levelEndAds && *shared_.LevelClear) {
            AdvertisementStep(keys::LevelClear);
            *shared_.LevelClear = false;
        }
    } else {
        store.SetInt(rules_.recordKey, 1);
    }
    *shared_.MissionComplete_bool = true;
    *shared_.myTimer = 1.0f;
    EndTheHunt();
    if (rules_.layout == LevelLayout::New) DrawNewWonScreen();
    else DrawOldWonScreen();
}

void LevelController::ShowFailed() {
    if (rules_.levelEndAds) {
        if (*shared_.Death_Ad) {
            AdvertisementStep(keys::GameOver);
            *shared_.Death_Ad = false;
        }
        *shared_.myTimer = 0.0f;
        timer_hide_bool = true;
        *shared_.GameOver_bool = true;
        tg::SetCursorVisible(engine(), true);
        tg::SetCursorLocked(engine(), false);
    } else {
        *shared_.GameOver_bool = true;
        *shared_.myTimer = 0.0f;
        Settings().SetInt(keys::GameOver, 0);
        if (rules_.failFreesCursor) {
            tg::SetCursorVisible(engine(), true);
            tg::SetCursorLocked(engine(), false);
        }
    }
    ScoreShared::haha = false;
    EndTheHunt();
    if (rules_.layout == LevelLayout::New && !rules_.oldFailScreen) DrawNewFailScreen();
    else DrawOldFailScreen();
}

void LevelController::ShowObjective() {
    next = false;
    nex = false;
    *shared_.myTimer = 1.0f;
    if (rules_.objectiveLog) tg::Log(rules_.objectiveLog);
    if (rules_.layout == LevelLayout::New) DrawNewObjective();
    else DrawOldObjective();
}

void LevelController::DrawRateButton(const ScreenFrame& f) {
    if (tg::GUI::Button(f.Frac(0.74f, 0.16f, 0.25f, 0.7f), "", 61)) OpenGameStorePage();
}

void LevelController::DrawNewWonScreen() {
    // The rate button stands right of the board: the two are one group to keep on the screen.
    const ScreenFrame f = rules_.rate == RateButton::None ? Screen(0.34f, 0.4f) : Screen(0.34f, 0.65f);
    if (rules_.rate == RateButton::BeforePanel) DrawRateButton(f);
    tg::GUI::DrawTexture(f.Frac(0.34f, 0.1f, 0.4f, 0.8f), missioncomplete.get());
    if (rules_.rate == RateButton::AfterPanel) DrawRateButton(f);
    if (tg::GUI::Button(Wide(f, 0.46f, 0.51f), "", 11)) PressNext();
    if (tg::GUI::Button(Wide(f, 0.46f, 0.34f), "", 18)) OpenMakerStorePage();
    if (tg::GUI::Button(Wide(f, 0.46f, 0.68f), "", 9)) GoTo(rules_.homeScene);
}

void LevelController::DrawOldWonScreen() {
    const ScreenFrame f = Screen(0.31f, 0.42f);
    tg::GUI::DrawTexture(f.Frac(0.31f, 0.05f, 0.42f, 0.9f), missioncomplete.get());
    tg::GUI::DrawTexture(f.Frac(0.34f, 0.37f, 0.3f, 0.13f), missioncomplete1.get());
    const bool wide = rules_.wideOldButtons;
    if (tg::GUI::Button(wide ? Wide(f, 0.46f, 0.6f) : f.Frac(0.4f, 0.6f, 0.26f, 0.11f), "", 11)) level_second = true;
    if (tg::GUI::Button(wide ? Wide(f, 0.46f, 0.73f) : f.Frac(0.4f, 0.73f, 0.26f, 0.11f), "", 9))
        GoTo(rules_.homeScene);
}

void LevelController::DrawNewFailScreen() {
    const ScreenFrame f = Screen(0.34f, 0.4f);
    tg::GUI::DrawTexture(f.Frac(0.34f, 0.1f, 0.4f, 0.8f), levelfail.get());
    if (tg::GUI::Button(Wide(f, 0.46f, 0.51f), "", 10)) Restart();
    if (tg::GUI::Button(Wide(f, 0.46f, 0.34f), "", 18)) OpenMakerStorePage();
    if (tg::GUI::Button(Wide(f, 0.46f, 0.68f), "", 9)) GoTo(rules_.homeScene);
}

void LevelController::DrawOldFailScreen() {
    const ScreenFrame f = Screen(0.31f, 0.42f);
    tg::GUI::DrawTexture(f.Frac(0.31f, 0.05f, 0.42f, 0.9f), levelfail.get());
    tg::GUI::DrawTexture(f.Frac(0.34f, 0.37f, 0.3f, 0.1f), levelfail1.get());
    if (rules_.oldFailScreen) {  // TimerClass7: the old pictures with the newer buttons at 0.44 W
        if (tg::GUI::Button(Wide(f, 0.44f, 0.51f), "", 10)) Restart();
        if (tg::GUI::Button(Wide(f, 0.44f, 0.34f), "", 18)) OpenMakerStorePage();
        if (tg::GUI::Button(Wide(f, 0.44f, 0.68f), "", 9)) GoTo(rules_.homeScene);
        return;
    }
    const bool wide = rules_.wideOldButtons;
    if (tg::GUI::Button(wide ? Wide(f, 0.46f, 0.51f) : f.Frac(0.4f, 0.6f, 0.26f, 0.11f), "", 10)) Restart();
    if (wide && tg::GUI::Button(Wide(f, 0.46f, 0.34f), "", 18)) OpenMakerStorePage();
    if (tg::GUI::Button(wide ? Wide(f, 0.46f, 0.68f) : f.Frac(0.4f, 0.73f, 0.26f, 0.11f), "", 9))
        GoTo(rules_.homeScene);
}

void LevelController::DrawNewObjective() {
    if (rules_.oldFailScreen) {  // TimerClass7: its objective screen is a second way to retry
        const ScreenFrame f = Screen(0.34f, 0.4f);
        tg::GUI::DrawTexture(f.Frac(0.34f, 0.1f, 0.4f, 0.8f), levelfail.get());
        if (tg::GUI::Button(f.Frac(0.4f, 0.5f, 0.3f, 0.11f), "", 10)) Restart();
        if (tg::GUI::Button(f.Frac(0.4f, 0.67f, 0.3f, 0.11f), "", 9)) GoTo(rules_.homeScene);
        return;
    }
    DrawOldObjective();
}

void LevelController::DrawOldObjective() {
    const ScreenFrame f = Screen(0.31f, 0.42f);
    const tg::Rect& o = rules_.objective2Rect;
    tg::GUI::DrawTexture(f.Frac(0.31f, 0.05f, 0.42f, 0.9f), objective_level2.get());
    tg::GUI::DrawTexture(f.Frac(o.x, o.y, o.width, o.height), objective2.get());
    if (tg::GUI::Button(f.Frac(0.4f, 0.6f, 0.26f, 0.11f), "", rules_.objectivePlayStyle)) {
        if (rules_.objectivePlayKey) Settings().SetInt(rules_.objectivePlayKey, rules_.objectivePlayValue);
        PressNext();
    }
    if (tg::GUI::Button(f.Frac(0.4f, 0.73f, 0.26f, 0.11f), "", 9)) GoTo(rules_.homeScene);
}

}  // namespace game
