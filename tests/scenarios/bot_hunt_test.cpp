#include <gtest/gtest.h>

#include "ads/plakat_demo_script.h"
#include "bot/bot_player.h"
#include "platform/ads/ads.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

class BotHuntTest : public ScenarioFixture {
protected:
    // Lets the bot play for up to `seconds` of game time or until it has killed an animal.
    BotPlayer* HuntUntilAKill(float seconds) {
        BotPlayer* bot = AddBotPlayer(engine());
        StepUntil([&] { return bot->tally().deaths() >= 1; }, static_cast<int>(seconds * 60.0f));
        return bot;
    }
};

// With each of the three guns ("GunSelect" 0 rifle, 1 carbine, 2 scoped rifle with a falling bullet).
class BotGunTest : public BotHuntTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotGunTest, KillsAnAnimalOfThePracticeRangeWithinAMinute) {
    store().SetInt(keys::GunSelect, GetParam());
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    ASSERT_FALSE(Animals().empty());
    const int score = ScoreShared::score, kills = ScoreShared::kills;
    BotPlayer* bot = HuntUntilAKill(60.0f);
    const bot::BotTally& t = bot->tally();
    EXPECT_GE(t.deaths(), 1) << t.Line();
    EXPECT_LE(t.hits(), 2 * t.shots());  // one bullet may strike an animal facing it in the head and the body
    EXPECT_EQ(ScoreShared::kills - kills, t.hits());
    EXPECT_EQ(ScoreShared::score - score, 5 * t.hits());  // five points a hit
}

INSTANTIATE_TEST_SUITE_P(Guns, BotGunTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "GunSelect" + std::to_string(info.param); });

// An advert in the middle of the hunt: the bot closes it with the back key and hunts on.
TEST_F(BotHuntTest, ClosesAnAdvertAndHuntsOn) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    PlakatDemoScript* ads = PlakatDemoScript::Instance();
    ASSERT_NE(ads, nullptr);
    BotPlayer* bot = AddBotPlayer(engine());
    ASSERT_TRUE(StepUntil([&] { return ads->interstitial->IsLoaded(); }, 300));
    const int shots = bot->tally().shots();
    ads->showAds();
    Step();
    const tg::AdsService* service = tg::AdsService::Of(engine());
    ASSERT_TRUE(service->status().showing);
    EXPECT_TRUE(StepUntil([&] { return !service->status().showing; }, 10));
    EXPECT_EQ(bot->tally().shots(), shots);  // nothing fired through the advert
    StepUntil([&] { return bot->tally().shots() > shots; }, 60 * 20);
    EXPECT_GT(bot->tally().shots(), shots);
}

// The same player on a scene built for it: one animal hides behind a wall and must not draw fire.
TEST_F(BotHuntTest, FiresOnlyAtAnimalsItCanSee) {
    ASSERT_TRUE(LoadFixture("bot/small_range.json").empty());
    tg::Ref<tg::GameObject> hidden = engine().Find("Boar");
    ASSERT_TRUE(hidden);
    const int hp = hidden->GetComponent<AnimalHealth>()->hp;
    BotPlayer* bot = HuntUntilAKill(60.0f);
    EXPECT_GE(bot->tally().deaths(), 1) << bot->tally().Line();
    EXPECT_EQ(bot->tally().shots(), bot->tally().hits());
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetComponent<AnimalHealth>()->hp, hp);
}

}  // namespace
}  // namespace game::testing
