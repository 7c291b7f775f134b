// The campaign as a player meets it: the bot plays from level 1 through all ten levels into the free hunt,
// the money and the records carry along; the pause dialog, restart and home of a shipped level, driven by
// scripted input.
#include "../menus/menu_test_support.h"
#include "bot/bot_player.h"
#include "levels/level_controller.h"
#include "platform/ads/ads.h"
#include "levels/timer_classes.h"
#include "play/game_play.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

class CampaignChain : public MenuFixture {
protected:
    // Closes the advert the level-end step put up, if one shows (the house adverts load in 1.5 s of the
    // run's real time, which headless is the fixed frame time). True when one was closed.
    bool CloseAdvert() {
        tg::AdsService* ads = tg::AdsService::Of(engine());
        if (!ads || !ads->status().showing) return false;
        const tg::Rect r = ads->status().closeButton;
        ClickAt({r.x + r.width / 2, r.y + r.height / 2});
        return !ads->status().showing;
    }
};

TEST_F(CampaignChain, TheBotPlaysFromLevelOneIntoTheFreeHuntAndTheMoneyCarries) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level1.json"));
    AddBotPlayer(engine());
    int scene = engine().sceneIndex();
    int moneyAtEnd = 0;
    for (int frame = 0; frame < 60 * 60 * 25 && engine().sceneIndex() != 12; ++frame) {
        Step();
        if (engine().sceneIndex() != scene) {
            scene = engine().sceneIndex();
            Step();  // the new scene's score display has started
            EXPECT_EQ(ScoreShared::score, moneyAtEnd) << "scene " << scene;
            EXPECT_EQ(store().GetInt("Sscore"), moneyAtEnd) << "scene " << scene;
        }
        moneyAtEnd = ScoreShared::score;
    }
    ASSERT_EQ(engine().sceneIndex(), 12);
    EXPECT_GT(store().GetInt("Sscore"), 0);
    // Level ends showed adverts on the way (at most one per 30 s): the bot closed each and went on.
    ASSERT_NE(tg::AdsService::Of(engine()), nullptr);
    EXPECT_GE(tg::AdsService::Of(engine())->status().shownCount, 1);
    for (const char* record : {"Level1Completed", "Level2Completed", "Level3Completed", " Level3Completed",
                               "Level4Completed", "Level5Completed", "Level6Completed", "Level10Completed"})
        EXPECT_EQ(store().GetInt(record), 1) << record;
    EXPECT_EQ(store().GetInt("max_levels"), 6);
    for (auto [key, value] : {std::pair{"LevelSel2", 2}, {"LevelSel3", 3}, {"LevelSel4", 4}, {"LevelSel5", 5},
                              {"LevelSel6", 6}, {"LevelSel10", 10}})
        EXPECT_EQ(store().GetInt(key), value) << key;
}

TEST_F(CampaignChain, ThePauseDialogFreezesTheLevelAndItsRestartStartsItAgain) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level5.json"));
    Step(60);
    const float clock = TimerClass4::myTimer;
    PressKey(tg::Key::Escape);
    ASSERT_TRUE(GamePlay::isPause);
    EXPECT_FALSE(ScoreShared::isPausee);  // one Escape, one panel
    Step(60);
    EXPECT_NEAR(TimerClass4::myTimer, clock - kFrame, 1e-4f);  // frozen from the pass that paused
    ASSERT_TRUE(Press(5));
    EXPECT_EQ(engine().sceneIndex(), 6);
    Step();
    EXPECT_FALSE(GamePlay::isPause);
    EXPECT_NEAR(TimerClass4::myTimer, 135.0f, 0.1f);
}

TEST_F(CampaignChain, TheScorePanelsMenuAndTheFailureScreensHomeLeaveTheLevel) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level3.json"));
    Step();
    ASSERT_TRUE(Press(31));
    ASSERT_TRUE(ScoreShared::isPausee);
    PressKey(tg::Key::M);
    EXPECT_EQ(engine().sceneIndex(), 1);

    ASSERT_TRUE(LoadFromList("campaign", "scenes/level6.json"));
    ASSERT_TRUE(StepUntil([] { return TimerClass5::GameOver_bool; }, 151 * 60));
    EXPECT_TRUE(CloseAdvert());  // the first failure of the run shows one
    ASSERT_TRUE(Press(9));
    EXPECT_EQ(engine().sceneIndex(), 1);
    EXPECT_FALSE(TimerClass5::GameOver_bool);
}

}  // namespace
}  // namespace game::testing
