// The ten levels, one row each. Keys are the stored keys' own literals (stored_keys.h); the odd ones are
// kept exactly: TimerClass5 records " Level3Completed" with its leading blank, the last two bonus labels
// start with a blank.
#include "levels/level_rules.h"
#include "shared/stored_keys.h"

namespace game {
namespace {

// Shared by the New rows except TimerClass4, which passes a rectangle of its own.
constexpr tg::Rect kBonusWide{0.3f, 0.25f, 20.0f, 20.0f};
constexpr tg::Rect kObjective2{0.33f, 0.4f, 0.3f, 0.04f};
constexpr tg::Rect kObjective2Tall{0.34f, 0.36f, 0.3f, 0.11f};

// What every row sets; Old and New add their layout's own parts.
LevelRules Row(const char* name, LevelLayout layout, float clock, WinTrigger trigger, int target, const char* record,
               const char* loadKey, int loadValue) {
    LevelRules r{};
    r.className = name;
    r.layout = layout;
    r.clockStart = clock;
    r.trigger = trigger;
    r.target = target;
    r.recordKey = record;
    // Key and value travel as a pair: TimerClass2 passes LevelSel3 with 3, while a row with
    // nothing to name here passes nullptr with 0.
    r.loadKey = loadKey;
    r.loadValue = loadValue;
    r.objectivePlayStyle = 1;
    // Defaults for both layouts; a row that differs overwrites them after its helper has returned.
    r.objective2Rect = kObjective2;
    return r;
}

// The trigger stays a parameter because the old rows differ in it: TimerClass and TimerClass1
// count deaths, TimerClass2 counts hits.
LevelRules Old(const char* name, float clock, WinTrigger trigger, int target, const char* record,
               const char* loadKey, int loadValue, float labelX) {
    LevelRules r = Row(name, LevelLayout::Old, clock, trigger, target, record, loadKey, loadValue);
    r.homeScene = 0;
    r.oldClockLabelX = labelX;
    r.oldClock = true;
    return r;
}

// Fixes the trigger to Hits, so `hits` becomes the row's target. `maxLevels` and `done` belong
// together: TimerClass9 has neither and passes 0 with nullptr.
LevelRules New(const char* name, float clock, int hits, const char* record, int maxLevels, const char* done,
               const char* loadKey, int loadValue, const char* bonus, tg::Rect bonusRect) {
    LevelRules r = Row(name, LevelLayout::New, clock, WinTrigger::Hits, hits, record, loadKey, loadValue);
    r.maxLevels = maxLevels;
    r.doneKey = done;
    r.homeScene = 1;
    r.bonusText = bonus;
    r.bonusRect = bonusRect;
    r.levelEndAds = true;
    r.screenshotKey = true;
    r.hasFreezeFlag = true;
    r.freezeFlagName = "timer_hide_bool";
    return r;
}

// The LevelSel2 pair sits in the objective's play fields here, not in loadKey, which stays null.
// Play style 8 replaces the 1 set by Row.
LevelRules MakeTimerClass() {
    LevelRules r = Old("TimerClass", 30, WinTrigger::DeathsNow, 2, keys::Level1Completed, nullptr, 0, 0.23f);
    r.nextAtStart = true;
    r.objectivePlayStyle = 8;
    r.objectivePlayKey = keys::LevelSel2;
    r.objectivePlayValue = 2;
    return r;
}

LevelRules MakeTimerClass2() {
    LevelRules r = Old("TimerClass2", 50, WinTrigger::Hits, 3, keys::Level3Completed, keys::LevelSel3, 3, 0.25f);
    r.winLog = "ayayaaaaaaaaaaaaaa";
    r.failFreesCursor = true;
    return r;
}

// Names the same record key as TimerClass, Level1Completed, so a change to that key's meaning
// touches both rows. The freeze flag keeps its default of true and only its name differs.
LevelRules MakeTimerClass3() {
    LevelRules r = New("TimerClass3", 110, 8, keys::Level1Completed, 1, keys::done1, keys::LevelSel2, 2,
                       "4 Seconds Added", kBonusWide);
    r.resetsDeathAd = true;
    r.screenshotKey = false;
    r.freezeFlagName = "timer_show_bool";
    return r;
}

// The key with the blank is a different key from the Level3Completed of TimerClass2; merging the
// two would make both levels share one record.
LevelRules MakeTimerClass5() {
    LevelRules r = New("TimerClass5", 150, 18, keys::Level3CompletedBlank, 3, keys::done3, keys::LevelSel4, 4,
                       "4 Seconds Added", kBonusWide);
    r.rate = RateButton::BeforePanel;
    return r;
}

// The layout remains New; only the fail screen is switched to the old one.
LevelRules MakeTimerClass7() {
    LevelRules r = New("TimerClass7", 210, 30, keys::Level5Completed, 5, keys::done5, keys::LevelSel6, 6,
                       " 2 Seconds Added", kBonusWide);
    r.oldFailScreen = true;
    return r;
}

// LevelSel10 with 10 is also what Score::SaveMoney stores once the saved money exceeds 309, so
// this key has a second source besides the level.
LevelRules MakeTimerClass8() {
    LevelRules r = New("TimerClass8", 260, 40, keys::Level6Completed, 6, keys::done6, keys::LevelSel10, 10,
                       " 2 Seconds Added", kBonusWide);
    r.rate = RateButton::AfterPanel;
    r.objectiveLog = "aye hioooo";
    r.objective2Rect = kObjective2Tall;
    return r;
}

// Built with New and then partly undone, so the assignments must follow that call. What they leave
// alone stays as New set it: the Hits trigger, home scene 1 and the screenshot key, which Old does
// not set.
LevelRules MakeTimerClass9() {
    // Old screens on the newer clock; no freeze flag, no record of "max_levels", no advertisements.
    LevelRules r = New("TimerClass9", 100, 30, keys::Level10Completed, 0, nullptr, nullptr, 0, " 2 Seconds Added",
                       kBonusWide);
    r.layout = LevelLayout::Old;
    r.levelEndAds = false;
    r.gatedByNex = true;
    r.nextAtStart = true;
    r.objective2Rect = kObjective2Tall;
    r.wideOldButtons = true;
    r.hasFreezeFlag = false;
    r.freezeFlagName = nullptr;
    return r;
}

}  // namespace

// The names must keep the form k<Class>Rules, because TG_LEVEL_CONTROLLER pastes them together to
// hand each controller its row.
const LevelRules kTimerClassRules = MakeTimerClass();
const LevelRules kTimerClass1Rules =
    Old("TimerClass1", 65, WinTrigger::DeathsDelayed, 4, keys::Level2Completed, keys::LevelSel2, 2, 0.25f);
const LevelRules kTimerClass2Rules = MakeTimerClass2();
const LevelRules kTimerClass3Rules = MakeTimerClass3();
// The bonus rectangle starts at 0.4, 0.3 instead of the 0.3, 0.25 of kBonusWide.
const LevelRules kTimerClass4Rules = New("TimerClass4", 135, 12, keys::Level2Completed, 2, keys::done2,
                                         keys::LevelSel3, 3, "4 Seconds Added", {0.4f, 0.3f, 20.0f, 20.0f});
const LevelRules kTimerClass5Rules = MakeTimerClass5();
const LevelRules kTimerClass6Rules = New("TimerClass6", 180, 24, keys::Level4Completed, 4, keys::done4,
                                         keys::LevelSel5, 5, "4 Seconds Added", kBonusWide);
const LevelRules kTimerClass7Rules = MakeTimerClass7();
const LevelRules kTimerClass8Rules = MakeTimerClass8();
const LevelRules kTimerClass9Rules = MakeTimerClass9();

}  // namespace game
