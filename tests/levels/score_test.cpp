// The score display: money carried through "Sscore", the gun unlocks, and its pause panel next to the
// play controller's.
#include "levels/level_fixture.h"
#include "levels/score.h"
#include "play/game_play.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

// Puts a score display alone into a scene and checks the money it loads and saves, the guns that
// money opens, and its own pause panel. Score and the pause flags are static and the store
// outlives a scene, so tests that loop over cases reset what the last case left or write it anew.
// The saved money has to be in the store before MakeScore, since the display takes its starting
// value from there.
class ScoreTest : public LevelFixture {
protected:
    Score* MakeScore(int scene) {
        engine().LoadSceneNow(scene);
        loads_.clear();
        auto* s = Make("Score")->AddComponent<Score>();
        s->guiSkin = tg::Asset<tg::GUISkin>(skin_);
        return s;
    }
};

// Every scene starts from the saved money, level 1 (scene 2) too, so replaying it keeps what was earned.
TEST_F(ScoreTest, EverySceneStartsFromTheSavedMoneyAndKeepsIt) {
    for (int scene : {2, 5, 12}) {
        store().SetInt("Sscore", 120);
        MakeScore(scene);
        Step();
        EXPECT_EQ(Score::score, 120) << scene;
        // Added straight to the static total, as no animal is hit here: 120 + 5 must reach both
        // the store and the label.
        Score::score += 5;  // a hit
        Step();
        EXPECT_EQ(store().GetInt("Sscore"), 125) << scene;
        EXPECT_TRUE(Label(" 125")) << scene;
        engine().LoadScene(0);
        Step();
    }
}

// Once every level has been won in a run, no level clock is out any more: the money must still be saved.
TEST_F(ScoreTest, MoneyIsSavedWhenNoLevelClockIsOut) {
    // Leaves each level's clock just above zero, so saving cannot depend on one of them having run
    // out.
    for (float* clock : {&TimerClassShared::myTimer, &TimerClass1Shared::myTimer, &TimerClass2Shared::myTimer,
                         &TimerClass3Shared::myTimer, &TimerClass4Shared::myTimer, &TimerClass5Shared::myTimer,
                         &TimerClass6Shared::myTimer, &TimerClass7Shared::myTimer, &TimerClass8Shared::myTimer,
                         &TimerClass9Shared::myTimer})
        *clock = 0.98f;
    store().SetInt("Sscore", 800);
    MakeScore(12);
    Step();
    Score::score += 155;
    Step();
    EXPECT_EQ(store().GetInt("Sscore"), 955);
}

TEST_F(ScoreTest, SavedMoneyOpensTheSecondAndThirdGun) {
    struct Case {
        int money, sel10, sel11;
    };
    // The pairs sit on either side of each price: 309 opens nothing and 310 the second gun, 519
    // still only the second and 520 the third as well.
    for (const Case& k : {Case{309, 0, 0}, Case{310, 10, 0}, Case{519, 10, 0}, Case{520, 10, 11}}) {
        // The store keeps its keys between cases; without this, the 10 written at 310 would let
        // the 519 case pass unearned.
        store().SetInt("LevelSel10", 0);
        store().SetInt("LevelSel11", 0);
        store().SetInt("Sscore", k.money);
        MakeScore(3);
        Step(2);
        EXPECT_EQ(store().GetInt("LevelSel10"), k.sel10) << k.money;
        EXPECT_EQ(store().GetInt("LevelSel11"), k.sel11) << k.money;
        engine().LoadScene(0);
        Step();
    }
}

TEST_F(ScoreTest, AfterAFailureNeitherTheButtonNorEscapeOpensThePanel) {
    MakeScore(6);
    Step();
    ASSERT_TRUE(Drawn(31));
    // Stands in for a lost level, after which this flag is false.
    Score::haha = false;
    Step();
    EXPECT_FALSE(Drawn(31));
    Key(tg::Key::Escape);
    EXPECT_FALSE(Score::isPausee);
}

TEST_F(ScoreTest, EscapeOpensThisPanelOnlyWhereNoPlayControllerIs) {
    for (bool withPlay : {false, true}) {
        // The first round ends with isPausee true, which must not reach the second.
        ResetSharedState();
        MakeScore(6);
        if (withPlay) Make("Player")->AddComponent<GamePlay>();
        Step();
        Key(tg::Key::Escape);
        // One Escape opens exactly one of the two pauses, never both.
        EXPECT_EQ(Score::isPausee, !withPlay);
        EXPECT_EQ(GamePlay::isPause, withPlay);
        engine().LoadScene(0);
        Step();
    }
}

TEST_F(ScoreTest, ThePanelsButtonsResumeRestartAndLeave) {
    struct Case {
        int style;
        tg::Key key;
        std::string loads;
        bool pausedAfter;
    };
    // A style of -1 means the case uses its key instead of a button. R is the only way to a load
    // that also clears isPausee; both load buttons and M leave it set.
    for (const Case& k : {Case{30, tg::Key::None, "", false}, Case{10, tg::Key::None, ",6", true},
                          Case{9, tg::Key::None, ",1", true}, Case{-1, tg::Key::R, ",6", false},
                          Case{-1, tg::Key::M, ",1", true}}) {
        MakeScore(6);
        Step();
        ASSERT_TRUE(Press(31));
        ASSERT_TRUE(Score::isPausee);
        if (k.style >= 0) {
            ASSERT_TRUE(Press(k.style));
        }
        else Key(k.key);
        EXPECT_EQ(loads_, k.loads) << k.style;
        EXPECT_EQ(Score::isPausee, k.pausedAfter) << k.style;
        if (!k.loads.empty()) {
            // Scene 6 belongs to TimerClass4, so a restart from it must set that class's flag;
            // leaving for scene 1 need not.
            EXPECT_TRUE(TimerClass4::levelRestart || k.loads == ",1") << k.style;
        }
        // Three of the five cases end with the panel's flag still set.
        ResetSharedState();
        engine().LoadScene(0);
        Step();
    }
}

}  // namespace
}  // namespace game::testing
