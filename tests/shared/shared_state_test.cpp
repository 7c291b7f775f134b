#include "shared/shared_state.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// An owning class sees the block it inherits as its own class-wide fields.
struct FakeScore : ScoreShared {};

TEST(SharedState, FieldsStartAtTheirProgramStartValues) {
    ResetSharedState();
    EXPECT_FALSE(ScoreShared::isPausee);
    EXPECT_EQ(ScoreShared::score, 0);
    EXPECT_TRUE(TimerClass3Shared::LevelClear);  // true before any level controller ran
    EXPECT_TRUE(TimerClass9Shared::Death_Ad);
    EXPECT_TRUE(TimerClassShared::Death_Ad);
    EXPECT_FLOAT_EQ(TimerClass5Shared::myTimer, 0.0f);
    EXPECT_FLOAT_EQ(GunShared::SliderValue, 0.0f);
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
