// The ten levels and the free hunt as shipped, played headless: the bot wins each within its clock and
// clicks on into the next scene; left alone, the clock runs out and the level fails.
#include "bot/bot_player.h"
#include "levels/level_controller.h"
#include "levels/mission.h"
#include "scenarios/scenario_fixture.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

struct LevelScene {
    const char* file;
    const char* record;  // stored on success
    int scene;
};

void PrintTo(const LevelScene& l, std::ostream* os) { *os << l.file; }

const LevelScene kLevels[] = {
    {"scenes/level1.json", "Level1Completed", 2},   {"scenes/level2.json", "Level2Completed", 3},
    {"scenes/level3.json", "Level3Completed", 4},   {"scenes/level4.json", "Level1Completed", 5},
    {"scenes/level5.json", "Level2Completed", 6},   {"scenes/level6.json", " Level3Completed", 7},
    {"scenes/level7.json", "Level4Completed", 8},   {"scenes/level8.json", "Level5Completed", 9},
    {"scenes/level9.json", "Level6Completed", 10},  {"scenes/level10.json", "Level10Completed", 11},
};

class CampaignLevel : public ScenarioFixture, public ::testing::WithParamInterface<LevelScene> {
protected:
    LevelController* Controller() { return engine().FindObjectOfType<LevelController>(true); }
};

TEST_P(CampaignLevel, TheBotWinsWithinTheClockAndGoesOnToTheNextScene) {
    const LevelScene& l = GetParam();
    ASSERT_TRUE(LoadFromList("campaign", l.file));
    EXPECT_EQ(engine().sceneIndex(), l.scene);
    LevelController* c = Controller();
    ASSERT_NE(c, nullptr);
    const float clock = c->rules().clockStart;
    AddBotPlayer(engine());
    ASSERT_TRUE(StepUntil([&] { return *c->shared().MissionComplete_bool; }, static_cast<int>(clock * 60)))
        << engine().FindObjectOfType<BotPlayer>(true)->tally().Line();
    EXPECT_EQ(store().GetInt(l.record), 1);
    EXPECT_TRUE(StepUntil([&] { return engine().sceneIndex() == l.scene + 1; }, 60 * 20));
}

TEST_P(CampaignLevel, LeftAloneTheClockRunsOutAndTheLevelFails) {
    const LevelScene& l = GetParam();
    ASSERT_TRUE(LoadFromList("campaign", l.file));
    LevelController* c = Controller();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(StepUntil([&] { return *c->shared().GameOver_bool; }, static_cast<int>(c->rules().clockStart * 60) + 30));
    EXPECT_FALSE(*c->shared().MissionComplete_bool);
    EXPECT_EQ(store().GetInt(l.record), 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignLevel, ::testing::ValuesIn(kLevels), [](const auto& info) {
    std::string name = info.param.file + 7;  // without "scenes/"
    return name.substr(0, name.find('.'));
});

class FreeHunt : public ScenarioFixture {};

TEST_F(FreeHunt, TheBotTakesEveryAnimalOfTheFreeHunt) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/free_hunt.json"));
    EXPECT_EQ(engine().sceneIndex(), 12);
    mission* m = engine().FindObjectOfType<mission>();
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->enimiesleft, 0);
    AddBotPlayer(engine());
    EXPECT_TRUE(StepUntil([&] { return m->enimiesleft == 0; }, 60 * 300));
}

}  // namespace
}  // namespace game::testing
