/*
 * Calls BotTally's Observe between changes to the game state and checks its running totals of
 * deaths, hits and shots. The game's own counters can drop back to 0 during a run, so the tests
 * reset them by hand and expect the totals to carry on.
 */
#include <gtest/gtest.h>

#include "ballistics/animal_health.h"
#include "bot/bot_tally.h"
#include "game_fixture.h"
#include "player/gun.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

class BotTallyTest : public GameFixture {
protected:
    Status5* Animal(const char* name, bool leavesBody) {
        tg::GameObject* a = Make(name);
        auto* h = a->AddComponent<Status5>();
        if (leavesBody) {
            tg::GameObject* body = Make(std::string(name) + "Dead");
            // Inactive, so the body serves only as a template for the animal's deadbody list.
            body->SetActive(false);
            h->deadbody.push_back(tg::TemplateRef{nullptr, body, "dead"});
        }
        return h;
    }
    bot::BotTally tally;
};

TEST_F(BotTallyTest, CountsEveryDeathOnceThroughTheLevelsResets) {
    Status5* stays = Animal("Stays", false);  // no dead body: it stays in the scene with its hp spent
    Status5* goes = Animal("Goes", true);
    Step();
    stays->ApplyDamage(100);
    tally.Observe(engine());
    // The spent animal is still there at the second look and must not be counted again.
    Step(3);
    tally.Observe(engine());
    EXPECT_EQ(tally.deaths(), 1);

    Status5Shared::died = 0;  // a level controller or a fresh animal resets the game's counter
    goes->ApplyDamage(250);
    // Looked at right after the blow and again a frame later; the two looks together must add one
    // death.
    tally.Observe(engine());
    Step();
    tally.Observe(engine());
    EXPECT_EQ(tally.deaths(), 2);
}

TEST_F(BotTallyTest, HitsSurviveAResetOfTheKillCounter) {
    ScoreShared::kills = 3;
    tally.Observe(engine());
    ScoreShared::kills = 0;
    tally.Observe(engine());
    // The total is 3 before the reset plus 2 after it. The drop to 0 takes nothing away, and the
    // latest value alone would give 2.
    ScoreShared::kills = 2;
    tally.Observe(engine());
    EXPECT_EQ(tally.hits(), 5);
}

TEST_F(BotTallyTest, ShotsAreTriggerPullsThatFired) {
    Gun* gun = Make("Rifle")->AddComponent<Gun>();
    tally.Observe(engine());
    EXPECT_EQ(tally.shots(), 0);
    // A changed timefire marks a shot: the steps to 1.5 and to 3.0 make two, and the repeated look
    // at 1.5 adds none.
    gun->timefire = 1.5f;
    tally.Observe(engine());
    tally.Observe(engine());  // the same shot seen again
    gun->timefire = 3.0f;
    tally.Observe(engine());
    EXPECT_EQ(tally.shots(), 2);
    EXPECT_EQ(tally.Line(), "bot: shots=2 hits=0 deaths=0");
}

}  // namespace
}  // namespace game::testing
