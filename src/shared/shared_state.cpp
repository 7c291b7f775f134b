#include "shared/shared_state.h"

namespace game {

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
template <class T> void ResetClock() {
    T::myTimer = 0.0f;
    T::levelRestart = false;
    T::MissionComplete_bool = false;
    T::GameOver_bool = false;
    T::Death_Ad = true;
}
template <class T> void ResetHits() {
    ResetClock<T>();
    T::enemyLength = 0;
    T::LevelClear = true;
}
template <class T> void ResetBonus() {
    ResetHits<T>();
    T::min = false;
}
}  // namespace

void ResetSharedState() {
    FPSInputControllerShared::attack = false;
    FPSInputControllerShared::slider = false;
    GunShared::SliderValue = 0.0f;
    Status5Shared::died = 0;
    Status1Shared::died = 0;
    ScoreShared::score = 0;
    ScoreShared::isPausee = false;
    ScoreShared::haha = false;
    ScoreShared::kills = 0;
    ScoreShared::previousscore = 0;
    GamePlayShared::score = 0;
    GamePlayShared::isGamePaused = false;
    GamePlayShared::isPause = false;
    GamePlayShared::isHideCrossOver = false;
    GamePlayShared::playerHealth = 1000.0f;
    GamePlayShared::isSnipper = false;
    GamePlayShared::isReadarShow = false;
    GamePlayShared::isGameOver = true;
    GamePlayShared::isTextureFireZoom = false;
    GamePlayShared::levelClearEscPressed = false;
    GamePlayShared::help = false;
    GamePlayShared::isRedarShowing = false;
    GamePlayShared::mission_failed = false;
    missionShared::LevelClear = true;
    PlakatDemoScriptShared::showads = false;
    ResetClock<TimerClassShared>();
    ResetClock<TimerClass1Shared>();
    ResetHits<TimerClass2Shared>();
    ResetBonus<TimerClass3Shared>();
    ResetBonus<TimerClass4Shared>();
    ResetBonus<TimerClass5Shared>();
    ResetBonus<TimerClass6Shared>();
    ResetBonus<TimerClass7Shared>();
    ResetBonus<TimerClass8Shared>();
    ResetBonus<TimerClass9Shared>();
}

}  // namespace game
