// The level machine's edges: the mended win and loss tests, the bonus label, the clock text, the
// once-per-run failure advertisement and the panel hiders.
#include "levels/button_disable.h"
#include "levels/level_fixture.h"
#include "levels/utils_ex.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

class LevelController_ : public LevelFixture {
public:
    template <class T> T* Make(int index) { return Level<T>(index); }
    using LevelFixture::Make;
};

TEST_F(LevelController_, AClockRunOutWithTheDeathsAtTheKillNumberStillFails) {
    auto* c = Level<TimerClass4>(6);
    Status5Shared::died = 8;  // the old loss test let this run on below zero with no screen
    ASSERT_TRUE(StepUntil([&] { return TimerClass4::GameOver_bool; }, 135 * 60 + 10));
    Step(60);
    EXPECT_FLOAT_EQ(TimerClass4::myTimer, 0.0f);
    EXPECT_TRUE(Drawn(10));
    EXPECT_EQ(c->textTime, "00:00");
}

// The won screen's continue button and the objective's play button share a rectangle: one press must not
// pass both (the objective opens from the next pass), and the won screen must not come back under it.
TEST_F(LevelController_, TheObjectiveScreenOfTimerClass1StaysAloneUntilPlayIsPressed) {
    auto* c = Level<TimerClass1>(3);
    Status5Shared::died = 4;
    ASSERT_TRUE(StepUntil([&] { return TimerClass1::MissionComplete_bool; }, 200));
    ASSERT_TRUE(Press(11));
    ASSERT_TRUE(c->level_second);
    Seconds(5);
    // The won screen's continue button sat on the play button's rectangle and took its press.
    EXPECT_FALSE(c->next);
    EXPECT_FALSE(Drawn(11));
    EXPECT_TRUE(Drawn(1));
    EXPECT_EQ(loads_, "");
}

TEST_F(LevelController_, KillsOnlyCountWhileTheClockRuns) {
    Level<TimerClass>(2);
    Seconds(31);
    ASSERT_TRUE(TimerClass::GameOver_bool);
    Status5Shared::died = 2;
    Seconds(3);
    EXPECT_FALSE(TimerClass::MissionComplete_bool);
}

TEST_F(LevelController_, OnlyTimerClass3RequestsTheFailureAdvertisementAtEveryFailure) {
    for (bool resets : {true, false}) {
        ResetSharedState();
        for (int attempt = 0; attempt < 2; ++attempt) {
            store().SetInt("GameOver", 0);
            if (resets) Level<TimerClass3>(5);
            else Level<TimerClass4>(6);
            ASSERT_TRUE(StepUntil([&] { return TimerClass3::GameOver_bool || TimerClass4::GameOver_bool; }, 9000));
            EXPECT_EQ(store().GetInt("GameOver"), attempt == 0 || resets ? 1 : 0) << resets << attempt;
            ClearLevelEndFlags();
            engine().LoadScene(0);
            Step();
        }
    }
}

TEST_F(LevelController_, MaxLevelsIsWrittenOnlyByTheFirstSuccess) {
    for (int done : {0, 1}) {
        store().SetInt("done2", done);
        store().SetInt("max_levels", 7);
        Level<TimerClass4>(6);
        Step();
        TimerClass4::enemyLength = 12;
        ASSERT_TRUE(StepUntil([&] { return TimerClass4::MissionComplete_bool; }, 200));
        EXPECT_EQ(store().GetInt("max_levels"), done ? 7 : 2);
        EXPECT_EQ(store().GetInt("done2"), 1);
        EXPECT_EQ(store().GetInt("LevelClear"), 1);
        ClearLevelEndFlags();
        engine().LoadScene(0);
        Step();
    }
}

struct BonusCase {
    const char* name;
    std::function<LevelController*(LevelController_&)> make;
    bool* min;
    const char* text;
};

TEST_F(LevelController_, TheBonusLabelShowsWhileMinIsSetAndGoesThreeSecondsLater) {
    const BonusCase cases[] = {
        {"TimerClass4", [](LevelController_& f) -> LevelController* { return f.Make<TimerClass4>(6); },
         &TimerClass4::min, "4 Seconds Added"},
        {"TimerClass7", [](LevelController_& f) -> LevelController* { return f.Make<TimerClass7>(9); },
         &TimerClass7::min, " 2 Seconds Added"},
    };
    for (const auto& k : cases) {
        k.make(*this);
        Step();
        *k.min = true;
        Step();
        EXPECT_TRUE(Label(k.text)) << k.name;
        Seconds(3.2f);
        EXPECT_FALSE(*k.min) << k.name;
        EXPECT_FALSE(Label(k.text)) << k.name;
        engine().LoadScene(0);
        Step();
    }
}

TEST_F(LevelController_, TheClockReadsMinutesAndSecondsOrWithHundredthsInTheOldestLevels) {
    auto* newer = Level<TimerClass4>(6);
    Step();
    EXPECT_EQ(newer->textTime, "02:14");
    engine().LoadScene(0);
    Step();
    auto* oldest = Level<TimerClass>(2);
    Step();
    EXPECT_EQ(oldest->textTime, "00:29:98");
    EXPECT_TRUE(Label("00:29:98"));
}

TEST(UtilsExTest, TextHeightsPlaceTheClock) {
    EXPECT_FLOAT_EQ(UtilsEx::GetTextHeight(1280.0f / 720.0f) * 720.0f, 0.0125f * 1280.0f);
    EXPECT_FLOAT_EQ(UtilsEx::GetTextTimeHeight(720.0f), 0.06f * 720.0f);
}

// The three oldest hiders watch the won screen only; the others the failure screen too. Flags left over
// from an earlier attempt are cleared by the load that ended it, so a new panel shows.
TEST_F(LevelController_, PanelHidersHideTheirPanelOnceTheirLevelEnds) {
    struct Case {
        std::function<PanelHider*(tg::GameObject*)> add;
        bool* complete;
        bool* over;
        bool hidesOnFailure;
    };
    const Case cases[] = {
        {[](tg::GameObject* o) -> PanelHider* { return o->AddComponent<ButtonDisable>(); },
         &TimerClassShared::MissionComplete_bool, &TimerClassShared::GameOver_bool, false},
        {[](tg::GameObject* o) -> PanelHider* { return o->AddComponent<ButtonDisable2>(); },
         &TimerClass2Shared::MissionComplete_bool, &TimerClass2Shared::GameOver_bool, false},
        {[](tg::GameObject* o) -> PanelHider* { return o->AddComponent<ButtonDisable5>(); },
         &TimerClass5Shared::MissionComplete_bool, &TimerClass5Shared::GameOver_bool, true},
        {[](tg::GameObject* o) -> PanelHider* { return o->AddComponent<ButtonDisable9>(); },
         &TimerClass9Shared::MissionComplete_bool, &TimerClass9Shared::GameOver_bool, true},
    };
    for (const Case& k : cases) {
        for (bool* flag : {k.complete, k.over}) {
            tg::GameObject* panel = Make("Panel");
            panel->SetActive(false);
            k.add(Make("Hider"))->ScoreDisable = panel;
            Step();
            EXPECT_TRUE(panel->activeSelf());
            *flag = true;
            Step();
            EXPECT_EQ(panel->activeSelf(), flag == k.over && !k.hidesOnFailure);
            ClearLevelEndFlags();
            Step();
            EXPECT_EQ(panel->activeSelf(), flag == k.over && !k.hidesOnFailure);  // never shown again
            engine().LoadScene(0);
            Step();
        }
    }
}

}  // namespace
}  // namespace game::testing
