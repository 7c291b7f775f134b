/*
 * Counts a hit for the level controllers and resets the shared fields. For the reset, Capture
 * walks the fields once and stores one small function per field, holding the field's address and
 * its starting value; ResetSharedState runs them all.
 */
#include "shared/shared_state.h"

#include <functional>
#include <vector>

namespace game {

// TimerClassShared and TimerClass1Shared have no enemyLength and so take no part.
void CountEnemyHitOnLevels() {
    TimerClass2Shared::enemyLength += 1;  // without it level 3 of the table could never be won
    TimerClass3Shared::enemyLength += 1;
    TimerClass4Shared::enemyLength += 1;
    TimerClass5Shared::enemyLength += 1;
    TimerClass6Shared::enemyLength += 1;
    TimerClass7Shared::enemyLength += 1;
    TimerClass8Shared::enemyLength += 1;
    TimerClass9Shared::enemyLength += 1;
}

namespace {
// Every field's program-start value, copied from the declarations themselves before main runs, so the
// reset can never drift from them. Each field is listed once; its value lives only in the header.
using Restore = std::function<void()>;

// The field is held by reference and its value by copy. The reference stays good because the
// fields passed in are static and live as long as the program.
template <class T> void Keep(std::vector<Restore>& out, T& field) {
    out.push_back([&field, start = field] { field = start; });
}
// KeepClock, KeepHits and KeepBonus build on each other as the field groups in the header do, so a
// class is named once, with the widest one that fits. KeepBonus records 5 + 2 + 1 = 8 fields.
template <class T> void KeepClock(std::vector<Restore>& out) {
    Keep(out, T::myTimer);
    Keep(out, T::levelRestart);
    Keep(out, T::MissionComplete_bool);
    Keep(out, T::GameOver_bool);
    Keep(out, T::Death_Ad);
}
template <class T> void KeepHits(std::vector<Restore>& out) {
    KeepClock<T>(out);
    Keep(out, T::enemyLength);
    Keep(out, T::LevelClear);
}
template <class T> void KeepBonus(std::vector<Restore>& out) {
    KeepHits<T>(out);
    Keep(out, T::min);
}

std::vector<Restore> Capture() {
    std::vector<Restore> out;
    Keep(out, FPSInputControllerShared::attack);
    Keep(out, FPSInputControllerShared::slider);
    Keep(out, FPSInputControllerShared::touchSeen);
    Keep(out, FPSInputControllerShared::controlsCardShown);
    Keep(out, GunShared::SliderValue);
    Keep(out, Status5Shared::died);
    Keep(out, Status1Shared::died);
    Keep(out, ScoreShared::score);
    Keep(out, ScoreShared::isPausee);
    Keep(out, ScoreShared::haha);
    Keep(out, ScoreShared::kills);
    Keep(out, ScoreShared::previousscore);
    Keep(out, GamePlayShared::score);
    Keep(out, GamePlayShared::isGamePaused);
    Keep(out, GamePlayShared::isPause);
    Keep(out, GamePlayShared::isHideCrossOver);
    Keep(out, GamePlayShared::playerHealth);
    Keep(out, GamePlayShared::isSnipper);
    Keep(out, GamePlayShared::isReadarShow);
    Keep(out, GamePlayShared::isGameOver);
    Keep(out, GamePlayShared::isTextureFireZoom);
    Keep(out, GamePlayShared::levelClearEscPressed);
    Keep(out, GamePlayShared::help);
    Keep(out, GamePlayShared::isRedarShowing);
    Keep(out, GamePlayShared::mission_failed);
    Keep(out, missionShared::LevelClear);
    Keep(out, PlakatDemoScriptShared::showads);
    KeepClock<TimerClassShared>(out);
    KeepClock<TimerClass1Shared>(out);
    KeepHits<TimerClass2Shared>(out);
    KeepBonus<TimerClass3Shared>(out);
    KeepBonus<TimerClass4Shared>(out);
    KeepBonus<TimerClass5Shared>(out);
    KeepBonus<TimerClass6Shared>(out);
    KeepBonus<TimerClass7Shared>(out);
    KeepBonus<TimerClass8Shared>(out);
    KeepBonus<TimerClass9Shared>(out);
    return out;
}

const std::vector<Restore>& ProgramStart() {
    // Built on the first call and kept from then on. kTaken makes that first call at start-up;
    // without it the first reset would record the already changed values and restore those. The
    // fields have constant initialisers, so they hold their values before this runs, whatever the
    // order of the source files.
    static const std::vector<Restore> start = Capture();
    return start;
}
// Taken during static initialisation, before anything can have changed a field.
[[maybe_unused]] const bool kTaken = (ProgramStart(), true);
}  // namespace

void ResetSharedState() {
    // Can be run repeatedly, as each function keeps its own copy of the start value. Their order
    // does not matter, since each writes a single field.
    for (const Restore& r : ProgramStart()) r();
}

}  // namespace game
