/*
 * Checks two switches that hold a bird's walker back until the alarm is raised, one leaving the
 * bird perched and the other running a scripted flight meanwhile. Both watch shared flags: attack
 * raises the alarm and isPausee holds the game. The walker's only point lies straight up, so
 * height alone tells whether the walker is moving the bird. Each test runs at several frame times,
 * with durations given in seconds and turned into frames.
 */
#include "animals/fly.h"

#include <gtest/gtest.h>

#include "animal_test_support.h"
#include "animals/animation_script.h"
#include "animals/patrol_behavior.h"
#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "shared/shared_state.h"

namespace game {
namespace {

using tg::Vector3;

// A bird perched at the origin whose walker would fly it to a point 20 m up at 2 m/s.
class BirdTest : public testing::GameFixture, public ::testing::WithParamInterface<float> {
protected:
    PatrolBehavior* MakeWalker(tg::GameObject* bird) {
        bird->AddComponent<tg::AnimationPlayer>();
        auto* w = bird->AddComponent<PatrolBehavior>();
        tg::GameObject* up = Make("Sky");
        up->transform()->SetPosition({0, 20, 0});
        w->patrolPoints.emplace_back(up->transform());
        w->patrolWalkAnimationList = {testing::MakeClip("fly")};
        w->patrolIdleAnimationList = {testing::MakeClip("perch")};
        // No waiting at the point, so the height gained depends on the pace alone.
        w->delayAtPatrolPointMin = w->delayAtPatrolPointMax = 0.0f;
        return w;
    }
    float Height(tg::GameObject* bird) const { return bird->transform()->position().y; }
    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
    // division comes out just under a whole number.
    void StepFor(float seconds) { Step(static_cast<int>(seconds / GetParam() + 0.5f), GetParam()); }
};

TEST_P(BirdTest, FlySitsStillUntilTheAlarmStandsInThePauseAndThenFliesAtTheAlarmPace) {
    tg::GameObject* bird = Make("Bird");
    auto* fly = bird->AddComponent<Fly>();
    fly->pbehavior = MakeWalker(bird);
    StepFor(2.0f);
    EXPECT_FLOAT_EQ(Height(bird), 0.0f);
    EXPECT_FALSE(fly->pbehavior->enabled);

    // The alarm is raised together with the pause, and must wait for it rather than be lost: the
    // bird takes off once the pause ends.
    FPSInputControllerShared::attack = true;
    ScoreShared::isPausee = true;
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(Height(bird), 0.0f) << "takes off in the pause";

    ScoreShared::isPausee = false;
    StepFor(0.1f);  // the frame that switches the walker on
    // Measured after the take-off frames, so the distance below covers steady flight only.
    const float start = Height(bird);
    StepFor(2.0f);
    // That is 10 m, well short of the point at 20 m, so arriving cannot cut the flight short.
    EXPECT_NEAR(Height(bird) - start, 2.5f * 2.0f * 2.0f, 0.6f) << "2.5 times the 2 m/s walk for 2 s";

    ScoreShared::isPausee = true;
    // Read before any paused frame has run, so even the first of them may not move the bird.
    const float paused = Height(bird);
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(Height(bird), paused) << "the pause freezes it in the air";
}

TEST_P(BirdTest, FlyFireFliesItsScriptedPathUntilTheAlarmThenHandsOverToTheWalker) {
    tg::GameObject* bird = Make("Bird");
    auto* script = bird->AddComponent<animationScript>();
    tg::GameObject* a = Make("A");
    tg::GameObject* b = Make("B");
    // The first leg is 10 m at 4 m/s and takes 2.5 s, so after one second the bird should be about
    // 4 m along it.
    a->transform()->SetPosition({10, 0, 0});
    b->transform()->SetPosition({10, 0, 10});
    script->target = a;
    script->target2 = b;
    script->speed = 4.0f;
    script->deathAnim = testing::MakeClip("glide");
    script->fly = testing::MakeClip("flap");
    script->idle = testing::MakeClip("perch");
    script->enabled = false;  // FlyFire switches it on
    auto* fire = bird->AddComponent<FlyFire>();
    fire->anim = script;
    fire->pbehavior = MakeWalker(bird);

    StepFor(1.0f);
    EXPECT_TRUE(script->enabled);
    EXPECT_FALSE(fire->pbehavior->enabled);
    EXPECT_NEAR(bird->transform()->position().x, 4.0f, 0.5f) << "on its first leg";
    // Both scripted points lie at height 0, so any climb here would come from the walker.
    EXPECT_FLOAT_EQ(Height(bird), 0.0f);

    FPSInputControllerShared::attack = true;
    StepFor(1.0f);
    EXPECT_FALSE(script->enabled);
    EXPECT_TRUE(fire->pbehavior->enabled);
    // One second at the plain 2 m/s walk would give only 2 m, so passing 3 m also shows the faster
    // alarm pace.
    EXPECT_GT(Height(bird), 3.0f) << "the walker flies it now";
}

TEST_P(BirdTest, MissingWalkerOrScriptIsLeftAlone) {
    tg::GameObject* bird = Make("Bird");
    bird->AddComponent<Fly>();
    bird->AddComponent<FlyFire>();
    // With the alarm up, both components reach the point of switching a walker they were not
    // given, and must do nothing.
    FPSInputControllerShared::attack = true;
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(Height(bird), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, BirdTest, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.1f));

}  // namespace
}  // namespace game
