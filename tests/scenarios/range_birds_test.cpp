/*
 * Plays the practice range with the bot at 60 and at 10 frames a second and checks when the birds
 * leave the grass. The perched height and bird count are taken before the bot is added, then
 * compared with fresh readings on either side of the alarm. Waits are measured in game time, with
 * step limits scaled by the frame time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animals/fly.h"
#include "bot/bot_player.h"
#include "platform/anim/animation_player.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

// The range's flocks sit in the grass until the first shot has rung out for a second, then climb away, at
// any frame rate.
class RangeBirdsTest : public ScenarioFixture, public ::testing::WithParamInterface<float> {
protected:
    // As a maximum, a low value shows that no bird has risen, but a high one only that at least
    // one has; the count of "flap" players covers the rest.
    float HighestBird() {
        float top = -1e9f;
        for (Fly* f : engine().FindObjectsOfType<Fly>()) top = std::max(top, f->transform()->position().y);
        return top;
    }
    // How many birds play `clip` on their own animation player.
    int Playing(const char* clip) {
        int n = 0;
        for (Fly* f : engine().FindObjectsOfType<Fly>())
            if (auto* a = f->GetComponent<tg::AnimationPlayer>(); a && a->IsPlaying(clip)) ++n;
        return n;
    }
};

TEST_P(RangeBirdsTest, TakeOffOneSecondAfterTheBotsFirstShot) {
    const float dt = GetParam();
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    ASSERT_GE(engine().FindObjectsOfType<Fly>().size(), 4u);
    const float perched = HighestBird();
    EXPECT_LT(perched, 4.0f);
    const int birds = static_cast<int>(engine().FindObjectsOfType<Fly>().size());
    EXPECT_EQ(Playing("perch"), birds) << "wings folded in the grass";
    EXPECT_EQ(Playing("flap"), 0);

    BotPlayer* bot = AddBotPlayer(engine());
    ASSERT_TRUE(StepUntil([&] { return bot->tally().shots() >= 1; }, static_cast<int>(30.0f / dt), dt));
    const float shotAt = time().time;
    // At dt 0.1 this wait may overshoot by a frame, to about 0.9 s, which is still short of the
    // one-second alarm.
    StepUntil([&] { return time().time >= shotAt + 0.8f; }, static_cast<int>(2.0f / dt), dt);
    EXPECT_FALSE(FPSInputControllerShared::attack);
    EXPECT_LT(HighestBird(), perched + 0.01f) << "still in the grass 0.8 s after the shot";

    StepUntil([&] { return time().time >= shotAt + 3.0f; }, static_cast<int>(4.0f / dt), dt);
    EXPECT_TRUE(FPSInputControllerShared::attack);
    EXPECT_GT(HighestBird(), perched + 5.0f) << "climbing two seconds after the alarm";
    EXPECT_EQ(Playing("flap"), birds);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, RangeBirdsTest, ::testing::Values(1.0f / 60.0f, 0.1f));

}  // namespace
}  // namespace game::testing
