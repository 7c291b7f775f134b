#pragma once
// What makes each of the ten level controllers its own level: clock, win and loss numbers, stored keys,
// bonus label, screen layout and the few odd buttons. One table row per controller (level_table.cpp);
// the machine that plays a row is LevelController (level_controller.h). Rectangles are fractions of the
// screen width and height.
#include "platform/core/math.h"

namespace game {

// The four oldest controllers end on a won screen that leads to an objective screen for the next level;
// the six newer ones follow the machine of TimerClass4.
enum class LevelLayout { Old, New };

// What wins the level: kills tested in the GUI pass at once (TimerClass), kills tested in the GUI pass
// then confirmed 2 s later (TimerClass1), or hits tested each frame then confirmed 2 s later.
enum class WinTrigger { DeathsNow, DeathsDelayed, Hits };

// Where the store-rating button of the mission-complete screen sits in the drawing order.
enum class RateButton { None, BeforePanel, AfterPanel };

struct LevelRules {
    const char* className;
    LevelLayout layout;
    float clockStart;            // seconds
    WinTrigger trigger;
    int target;                  // kills or hits that win
    const char* winLog;          // logged each frame the hit target holds, or nullptr
    const char* recordKey;       // stored 1 on success
    int maxLevels;               // "max_levels" written on the first success (0: never)
    const char* doneKey;         // guards that write
    const char* loadKey;         // unlock stored by `load`, or nullptr
    int loadValue;
    int homeScene;
    const char* bonusText;       // nullptr: no bonus label
    tg::Rect bonusRect;          // x, y as fractions; width 20 W, height 20 H
    bool levelEndAds;            // the level-end advertisement steps run (and "LevelClear" is tracked)
    bool resetsDeathAd;          // Death_Ad goes back to true at every start
    bool screenshotKey;          // Z writes debug screenshots
    float oldClockLabelX;        // old layout: x of the clock label
    bool oldClock;               // the frame and "mm:ss:hh" label of the three oldest controllers
    bool gatedByNex;             // the won screen waits for `nex` (TimerClass9)
    bool nextAtStart;            // `next` is true when created and when started
    int objectivePlayStyle;
    const char* objectivePlayKey;  // stored by the objective's play button, or nullptr
    int objectivePlayValue;
    RateButton rate;
    bool failFreesCursor;        // old layout: the failure screen makes the cursor visible (TimerClass2)
    bool oldFailScreen;          // TimerClass7: failure screen in the older pictures, objective as a retry
    const char* objectiveLog;    // logged in every pass of the objective screen, or nullptr
    tg::Rect objective2Rect;
    bool wideOldButtons;         // TimerClass9: old screens with buttons at 0.46 W, 0.11 H x 2.33 wide
    bool hasFreezeFlag;          // timer_hide_bool / timer_show_bool exists
    const char* freezeFlagName;
};

extern const LevelRules kTimerClassRules;
extern const LevelRules kTimerClass1Rules;
extern const LevelRules kTimerClass2Rules;
extern const LevelRules kTimerClass3Rules;
extern const LevelRules kTimerClass4Rules;
extern const LevelRules kTimerClass5Rules;
extern const LevelRules kTimerClass6Rules;
extern const LevelRules kTimerClass7Rules;
extern const LevelRules kTimerClass8Rules;
extern const LevelRules kTimerClass9Rules;

}  // namespace game
