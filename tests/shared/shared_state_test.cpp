#include "shared/shared_state.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An owning class sees the block it inherits as its own class-wide fields.
struct FakeScore : ScoreShared {};

// The program-start values, as the fields' declarations give them. `make test` runs every test in a
// process of its own, so this one sees the fields before anything wrote them: it checks the declarations.
void ExpectProgramStartValues() {
    EXPECT_FALSE(FPSInputControllerShared::attack);
    EXPECT_FALSE(FPSInputControllerShared::slider);
    EXPECT_EQ(GunShared::SliderValue, 0.0f);
    EXPECT_EQ(Status5Shared::died, 0);
    EXPECT_EQ(ScoreShared::score, 0);
    EXPECT_FALSE(ScoreShared::isPausee);
    EXPECT_FALSE(ScoreShared::haha);
    EXPECT_EQ(ScoreShared::kills, 0);
    EXPECT_EQ(GamePlayShared::playerHealth, 1000.0f);
    EXPECT_TRUE(GamePlayShared::isGameOver);
    EXPECT_TRUE(missionShared::LevelClear);
    EXPECT_EQ(TimerClassShared::myTimer, 0.0f);
    EXPECT_TRUE(TimerClassShared::Death_Ad);
    EXPECT_TRUE(TimerClass1Shared::Death_Ad);
    EXPECT_TRUE(TimerClass2Shared::LevelClear);
    EXPECT_TRUE(TimerClass3Shared::Death_Ad);
    EXPECT_TRUE(TimerClass3Shared::LevelClear);
    EXPECT_FALSE(TimerClass3Shared::min);
    EXPECT_TRUE(TimerClass8Shared::Death_Ad);
    EXPECT_TRUE(TimerClass8Shared::LevelClear);
    EXPECT_TRUE(TimerClass9Shared::Death_Ad);
    EXPECT_TRUE(TimerClass9Shared::LevelClear);
    EXPECT_EQ(TimerClass9Shared::enemyLength, 0);
    EXPECT_FALSE(TimerClass9Shared::GameOver_bool);
}

TEST(SharedState, FieldsHoldTheirProgramStartValuesBeforeAnythingWritesThem) { ExpectProgramStartValues(); }

// The reset copies the declared values back; it holds no values of its own to drift from them.
TEST(SharedState, TheResetBringsBackEveryProgramStartValue) {
    FPSInputControllerShared::attack = true;
    GunShared::SliderValue = 2.5f;
    ScoreShared::score = 40;
    ScoreShared::isPausee = true;
    GamePlayShared::playerHealth = 3.0f;
    GamePlayShared::isGameOver = false;
    missionShared::LevelClear = false;
    TimerClassShared::Death_Ad = false;
    TimerClass3Shared::Death_Ad = false;
    TimerClass3Shared::LevelClear = false;
    TimerClass3Shared::min = true;
    TimerClass8Shared::LevelClear = false;
    TimerClass9Shared::Death_Ad = false;
    TimerClass9Shared::enemyLength = 12;
    TimerClass9Shared::GameOver_bool = true;
    ResetSharedState();
    ExpectProgramStartValues();
}

TEST(SharedState, OneValuePerFieldWhoeverWritesIt) {
    ResetSharedState();
    FakeScore::isPausee = true;
    EXPECT_TRUE(ScoreShared::isPausee);
    ScoreShared::kills = 3;
    EXPECT_EQ(FakeScore::kills, 3);
    ResetSharedState();
}

TEST(SharedState, AnEnemyHitRaisesEveryHitCountingLevel) {
    ResetSharedState();
    TimerClass4Shared::enemyLength = 0;  // a controller resets only its own
    TimerClass6Shared::enemyLength = 7;
    CountEnemyHitOnLevels();
    EXPECT_EQ(TimerClass3Shared::enemyLength, 1);
    EXPECT_EQ(TimerClass4Shared::enemyLength, 1);
    EXPECT_EQ(TimerClass6Shared::enemyLength, 8);
    EXPECT_EQ(TimerClass9Shared::enemyLength, 1);
    EXPECT_EQ(TimerClass2Shared::enemyLength, 1);  // its level is won by hits too, so they must reach it
    ResetSharedState();
}

}  // namespace
}  // namespace game
