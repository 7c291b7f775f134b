// The ten levels and the free hunt as shipped, played headless: the bot wins each within its clock and
// clicks on into the next scene; left alone, the clock runs out and the level fails.
#include <cmath>

#include "bot/bot_player.h"
#include "levels/level_controller.h"
#include "levels/mission.h"
#include "levels/timer_classes.h"
#include "platform/physics/character_motor.h"
#include "platform/core/transform.h"
#include "play/game_play.h"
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

class CampaignLevelTest : public ScenarioFixture {};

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
    SkipIntro();  // the clock starts after the opening shot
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

// Level 5's animals carry the bonus zone of TimerClass4: every body or head hit adds 4 s to its clock.
TEST_F(CampaignLevelTest, BodyHitsInABonusLevelAddSecondsToItsClock) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level5.json"));
    const float start = time().time;
    AddBotPlayer(engine());
    ASSERT_TRUE(StepUntil([&] { return ScoreShared::kills >= 3; }, 60 * 60));
    const float elapsed = time().time - start;
    // Hits on the charging boar (no bonus zone) would add nothing: count only what the bonus gave.
    const float bonus = TimerClass4::myTimer - (135.0f - elapsed - kFrame);
    EXPECT_GE(bonus, 4.0f - 0.05f);
    EXPECT_NEAR(std::fmod(bonus + 0.05f, 4.0f), 0.05f, 0.1f);
}

// The charging boar halts short of a hunter who stands still; one who walks up to it is gored, 200 a
// strike, until the health-out screen.
TEST_F(CampaignLevelTest, ACarelessHunterIsGoredUntilHisHealthRunsOut) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level5.json"));
    tg::GameObject* boar = engine().Find("Charger1");
    tg::GameObject* hunter = engine().FindWithTag("Player");
    ASSERT_TRUE(boar && hunter);
    Step(60);
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 1000.0f);
    auto* motor = hunter->GetComponent<tg::CharacterMotor>();
    ASSERT_NE(motor, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        tg::Vector3 to = boar->transform()->position() - hunter->transform()->position();
        to.y = 0;
        if (to.magnitude() > 1.5f) hunter->transform()->SetPosition(hunter->transform()->position() + to.normalized() * 0.1f);
        return GamePlay::playerHealth < 10.0f;
    }, 60 * 60));
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 0.0f);  // five strikes of 200
    Step();
    EXPECT_EQ(store().GetInt("GameOver"), 1);
}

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
