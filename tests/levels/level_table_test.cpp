// Every level controller played to its end both ways: won through its screens into the next scene with
// the keys of the table stored, and lost when the clock runs out, with restart and home.
#include <functional>

#include "levels/level_fixture.h"
#include "levels/timer_classes.h"
#include "platform/app/screen.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

struct Row {
    const char* name;
    int scene;                 // where the campaign list puts it
    std::function<LevelController*(LevelFixture&)> make;
    float clock;
    bool byDeaths;             // the target counts kills (else hits)
    int target;
    const char* record;
    const char* loadKey;       // stored on the way to the next scene (nullptr: none)
    int loadValue;
    int home;
    bool oldLayout;            // won screen -> objective screen -> play
    int playStyle;             // the objective's play button
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class Levels : public LevelFixture, public ::testing::WithParamInterface<Row> {
public:
    template <class T> static std::function<LevelController*(LevelFixture&)> Maker(int scene) {
        return [scene](LevelFixture& f) -> LevelController* { return static_cast<Levels&>(f).Level<T>(scene); };
    }
    void Reach(const Row& r, int count) {
        if (r.byDeaths) Status5Shared::died = count;
        else CountHits(count);
    }
    static void CountHits(int n) {
        for (int i = 0; i < n; ++i) CountEnemyHitOnLevels();
    }
};

const Row kRows[] = {
    {"TimerClass", 2, Levels::Maker<TimerClass>(2), 30, true, 2, "Level1Completed", "LevelSel2", 2, 0, true, 8},
    {"TimerClass1", 3, Levels::Maker<TimerClass1>(3), 65, true, 4, "Level2Completed", "LevelSel2", 2, 0, true, 1},
    {"TimerClass2", 4, Levels::Maker<TimerClass2>(4), 50, false, 3, "Level3Completed", "LevelSel3", 3, 0, true, 1},
    {"TimerClass3", 5, Levels::Maker<TimerClass3>(5), 110, false, 8, "Level1Completed", "LevelSel2", 2, 1, false, 0},
    {"TimerClass4", 6, Levels::Maker<TimerClass4>(6), 135, false, 12, "Level2Completed", "LevelSel3", 3, 1, false, 0},
    {"TimerClass5", 7, Levels::Maker<TimerClass5>(7), 150, false, 18, " Level3Completed", "LevelSel4", 4, 1, false, 0},
    {"TimerClass6", 8, Levels::Maker<TimerClass6>(8), 180, false, 24, "Level4Completed", "LevelSel5", 5, 1, false, 0},
    {"TimerClass7", 9, Levels::Maker<TimerClass7>(9), 210, false, 30, "Level5Completed", "LevelSel6", 6, 1, false, 0},
    {"TimerClass8", 10, Levels::Maker<TimerClass8>(10), 260, false, 40, "Level6Completed", "LevelSel10", 10, 1, false, 0},
    {"TimerClass9", 11, Levels::Maker<TimerClass9>(11), 100, false, 30, "Level10Completed", nullptr, 0, 1, true, 1},
};

TEST_P(Levels, WonThroughTheScreensIntoTheNextSceneWithTheRecordAndUnlockStored) {
    const Row& r = GetParam();
    LevelController* c = r.make(*this);
    Step();
    EXPECT_FLOAT_EQ(*c->shared().myTimer, r.clock - kFrame);
    Reach(r, r.target);
    ASSERT_TRUE(StepUntil([&] { return *c->shared().MissionComplete_bool; }, 200));
    EXPECT_EQ(store().GetInt(r.record), 1);
    EXPECT_TRUE(cam_->activeSelf());
    EXPECT_FALSE(player_->activeSelf());
    if (r.oldLayout) {
        ASSERT_TRUE(Press(11));  // continue
        ASSERT_TRUE(c->level_second);
        ASSERT_TRUE(Press(r.playStyle));
    } else {
        ASSERT_TRUE(Press(11));  // next level
    }
    EXPECT_EQ(loads_, "");
    ASSERT_TRUE(StepUntil([&] { return !loads_.empty(); }, 200));
    EXPECT_EQ(loads_, "," + std::to_string(r.scene + 1));
    if (r.loadKey) {
        EXPECT_EQ(store().GetInt(r.loadKey), r.loadValue);
    }
    EXPECT_EQ(Status5Shared::died, 0);
}

TEST_P(Levels, LostWhenTheClockRunsOutThenRestartReloadsAndHomeLeaves) {
    const Row& r = GetParam();
    LevelController* c = r.make(*this);
    Reach(r, r.target - 1);
    ASSERT_TRUE(StepUntil([&] { return *c->shared().GameOver_bool; }, static_cast<int>(r.clock * 60) + 10));
    EXPECT_FALSE(*c->shared().MissionComplete_bool);
    EXPECT_FALSE(ScoreShared::haha);
    EXPECT_EQ(store().GetInt(r.record), 0);
    ASSERT_TRUE(Drawn(9));
    const LevelSharedFields shared = c->shared();  // the load ends the controller; its class fields stay
    ASSERT_TRUE(Press(10));
    EXPECT_EQ(loads_, "," + std::to_string(r.scene));
    EXPECT_TRUE(*shared.levelRestart);
    EXPECT_FALSE(*shared.GameOver_bool);  // cleared before the load, for the next scene's panel hider
}

TEST_P(Levels, HomeOfTheFailureScreenLoadsTheTablesHomeScene) {
    const Row& r = GetParam();
    LevelController* c = r.make(*this);
    ASSERT_TRUE(StepUntil([&] { return *c->shared().GameOver_bool; }, static_cast<int>(r.clock * 60) + 10));
    ASSERT_TRUE(Press(9));
    EXPECT_EQ(loads_, "," + std::to_string(r.home));
}

// A bullet counts every zone it passes through, and two kills can land between two passes: passing the
// target wins as reaching it does.
// Every end screen frees the cursor the rig locked, or a mouse player could press none of its buttons
// (the older controllers' screens and TimerClass9's won screen did not).
TEST_P(Levels, EveryEndScreenFreesTheCursorForItsButtons) {
    const Row& r = GetParam();
    for (bool win : {true, false}) {
        ResetSharedState();
        LevelController* c = r.make(*this);
        Step();
        tg::SetCursorLocked(engine(), true);
        tg::SetCursorVisible(engine(), false);
        if (win) Reach(r, r.target);
        ASSERT_TRUE(StepUntil([&] { return win ? *c->shared().MissionComplete_bool : *c->shared().GameOver_bool; },
                              static_cast<int>(r.clock * 60) + 10));
        EXPECT_TRUE(tg::CursorVisible(engine())) << win;
        EXPECT_FALSE(tg::CursorLocked(engine())) << win;
        ClearLevelEndFlags();
        engine().LoadScene(0);
        Step();
    }
}

TEST_P(Levels, PassingTheTargetInOneStepStillWins) {
    const Row& r = GetParam();
    LevelController* c = r.make(*this);
    Step();
    Reach(r, r.target - 1);
    Step();
    Reach(r, r.target + 1);
    EXPECT_TRUE(StepUntil([&] { return *c->shared().MissionComplete_bool; }, 200));
}

// The clock counts game time: 10 s of frames of any length take 10 s off it.
TEST_P(Levels, TheClockCountsTheSameAtTenAndSixtyFramesASecond) {
    const Row& r = GetParam();
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 10.0f}) {
        ResetSharedState();
        LevelController* c = r.make(*this);
        Step(1, dt);
        const float start = *c->shared().myTimer;
        Seconds(10, dt);
        EXPECT_NEAR(start - *c->shared().myTimer, 10.0f, 5e-3f) << dt;  // float sums of 600 steps
        engine().LoadScene(0);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, Levels, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
