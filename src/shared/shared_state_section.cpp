// The class-wide shared fields in the state dump and the state hash, as "shared": {class: {field: value}}.
#include "platform/core/state_sections.h"
#include "shared/shared_state.h"

namespace game {
namespace {

// Clock, Hits and Bonus each write the narrower group first, into the same node. A struct must
// have the fields of the one chosen: Bonus on TimerClass2Shared would not compile, as it has no
// min.
template <class T> void Clock(tg::StateNode& n) {
    n.Set("myTimer", T::myTimer);
    n.Set("levelRestart", T::levelRestart);
    n.Set("MissionComplete_bool", T::MissionComplete_bool);
    n.Set("GameOver_bool", T::GameOver_bool);
    n.Set("Death_Ad", T::Death_Ad);
}
template <class T> void Hits(tg::StateNode& n) {
    Clock<T>(n);
    n.Set("enemyLength", T::enemyLength);
    n.Set("LevelClear", T::LevelClear);
}
template <class T> void Bonus(tg::StateNode& n) {
    Hits<T>(n);
    n.Set("min", T::min);
}

// The engine is not used: the fields belong to the program, so the values are the same whichever
// engine is passed.
void FillShared(tg::Engine&, tg::StateNode& out) {
    // Each node is filled before the next one is asked for, so no reference is used after `out`
    // has grown. The names are plain strings; renaming a struct does not change them.
    auto& input = out.Object("FPSInputController");
    input.Set("attack", FPSInputControllerShared::attack);
    input.Set("slider", FPSInputControllerShared::slider);
    out.Object("Gun").Set("SliderValue", GunShared::SliderValue);
    out.Object("Status5").Set("died", Status5Shared::died);
    out.Object("Status1").Set("died", Status1Shared::died);
    auto& score = out.Object("Score");
    score.Set("score", ScoreShared::score);
    score.Set("isPausee", ScoreShared::isPausee);
    score.Set("haha", ScoreShared::haha);
    score.Set("kills", ScoreShared::kills);
    score.Set("previousscore", ScoreShared::previousscore);
    out.Object("PlakatDemoScript").Set("showads", PlakatDemoScriptShared::showads);
    auto& play = out.Object("GamePlay");
    play.Set("score", GamePlayShared::score);
    play.Set("isPause", GamePlayShared::isPause);
    play.Set("isGamePaused", GamePlayShared::isGamePaused);
    play.Set("playerHealth", GamePlayShared::playerHealth);
    play.Set("isHideCrossOver", GamePlayShared::isHideCrossOver);
    play.Set("isSnipper", GamePlayShared::isSnipper);
    play.Set("isReadarShow", GamePlayShared::isReadarShow);
    play.Set("isGameOver", GamePlayShared::isGameOver);
    play.Set("isTextureFireZoom", GamePlayShared::isTextureFireZoom);
    play.Set("levelClearEscPressed", GamePlayShared::levelClearEscPressed);
    play.Set("help", GamePlayShared::help);
    play.Set("isRedarShowing", GamePlayShared::isRedarShowing);
    play.Set("mission_failed", GamePlayShared::mission_failed);
    out.Object("mission").Set("LevelClear", missionShared::LevelClear);
    // The choice of Clock, Hits or Bonus matches KeepClock, KeepHits and KeepBonus in
    // shared_state.cpp. A class that gains a field group needs both lists changed: with the
    // narrower call left here the code still compiles, but the new fields are missing from the
    // section.
    Clock<TimerClassShared>(out.Object("TimerClass"));
    Clock<TimerClass1Shared>(out.Object("TimerClass1"));
    Hits<TimerClass2Shared>(out.Object("TimerClass2"));
    Bonus<TimerClass3Shared>(out.Object("TimerClass3"));
    Bonus<TimerClass4Shared>(out.Object("TimerClass4"));
    Bonus<TimerClass5Shared>(out.Object("TimerClass5"));
    Bonus<TimerClass6Shared>(out.Object("TimerClass6"));
    Bonus<TimerClass7Shared>(out.Object("TimerClass7"));
    Bonus<TimerClass8Shared>(out.Object("TimerClass8"));
    Bonus<TimerClass9Shared>(out.Object("TimerClass9"));
}

// Registration happens as this constant is initialised, so no call by name is needed. Nothing here
// can be reached from outside by name either, so a linker that takes this object from a static
// library may leave it out, and the section with it.
[[maybe_unused]] const bool kRegistered = tg::RegisterStateSection("shared", tg::StateUse::DumpAndHash, &FillShared);

}  // namespace
}  // namespace game
