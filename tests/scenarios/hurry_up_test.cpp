// The hurry-up sound in shipped scenes: it follows the clock of the level controller that runs in the
// scene, at that controller's own threshold, at any frame rate; a scene without such a controller never
// starts it, however a clock left from an earlier level reads.
#include <gtest/gtest.h>

#include "levels/level_controller.h"
#include "play/sounds.h"
#include "scenarios/scenario_fixture.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

struct HurryCase {
    const char* file;
    const char* controller;
    float threshold;  // seconds left
    float dt;
};

void PrintTo(const HurryCase& c, std::ostream* os) { *os << c.file << " at dt " << c.dt; }

class HurryUpTest : public ScenarioFixture, public ::testing::WithParamInterface<HurryCase> {
protected:
    tg::GameObject* HurryUp() {
        Sounds* s = engine().FindObjectOfType<Sounds>();
        return s && s->soundMenu ? s->soundMenu.get() : nullptr;
    }
};

TEST_P(HurryUpTest, StartsWhenTheRunningControllersClockReachesItsThreshold) {
    const HurryCase& c = GetParam();
    ASSERT_TRUE(LoadFromList("campaign", c.file));
    auto* level = engine().FindObjectOfType<LevelController>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->typeName(), c.controller);
    ASSERT_NE(HurryUp(), nullptr);
    const float* clock = level->shared().myTimer;
    Step(2, c.dt);
    EXPECT_FALSE(HurryUp()->activeSelf()) << "on at the start";

    const int most = static_cast<int>(300.0f / c.dt);  // the longest clock is 260 s
    ASSERT_TRUE(StepUntil([&] { return *clock <= c.threshold + 1.0f; }, most, c.dt));
    EXPECT_FALSE(HurryUp()->activeSelf()) << "on a second early";
    ASSERT_TRUE(StepUntil([&] { return *clock <= c.threshold - c.dt; }, most, c.dt));
    Step(1, c.dt);
    EXPECT_TRUE(HurryUp()->activeSelf()) << "off with " << *clock << " s left";
}

INSTANTIATE_TEST_SUITE_P(Levels, HurryUpTest,
                         ::testing::Values(HurryCase{"scenes/level4.json", "TimerClass3", 25.0f, 1.0f / 60.0f},
                                           HurryCase{"scenes/level4.json", "TimerClass3", 25.0f, 0.1f},
                                           HurryCase{"scenes/level9.json", "TimerClass8", 45.0f, 1.0f / 30.0f}));

class HurryUpElsewhereTest : public ScenarioFixture {};

TEST_F(HurryUpElsewhereTest, TheRangeNeverHurriesWhateverAnEarlierLevelsClockReads) {
    TimerClass3Shared::myTimer = 0.0f;  // a level that ran out before
    TimerClass8Shared::myTimer = 1.0f;
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    Sounds* s = engine().FindObjectOfType<Sounds>();
    ASSERT_NE(s, nullptr);
    Step(120);
    EXPECT_FALSE(s->soundMenu->activeSelf());
}

}  // namespace
}  // namespace game::testing
