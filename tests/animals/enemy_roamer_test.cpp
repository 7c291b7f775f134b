/*
 * Runs a roaming animal over many frames and checks where it heads, how far each frame takes it
 * and when it chooses anew. It picks a point in the square around the origin, moves there at 3 m/s
 * on its own level, and counts frames down to the next choice. The count is in frames while the
 * movement is in game time, so the tests vary the frame time and the time scale to tell them
 * apart. The first choice is made in the first frame, so a test steps once before reading or
 * replacing the target.
 */
#include "animals/enemy_roamer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animal_test_support.h"
#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

using tg::Vector3;

class RoamerTest : public testing::GameFixture {
protected:
    // The default start is 2 m up, so a path that drops towards ground level is noticed.
    Enemy* Roamer(Vector3 at = {150, 2, -150}) {
        tg::GameObject* a = Make("Fox");
        a->transform()->SetPosition(at);
        animator = a->AddComponent<tg::AnimationPlayer>();
        animator->AddClip(testing::MakeClip("Run"));
        auto* e = a->AddComponent<Enemy>();
        e->Myself = a;
        return e;
    }
    tg::AnimationPlayer* animator = nullptr;
};

TEST_F(RoamerTest, RunsLevelAtItsSpeedTowardsPointsOfTheSquareAroundTheOrigin) {
    for (float dt : {1.0f / 60, 1.0f / 15, 1.0f / 10}) {
        Enemy* e = Roamer();
        Step(1, dt);
        EXPECT_TRUE(animator->IsPlaying("Run"));
        for (int i = 0; i < 200; ++i) {
            const Vector3 before = e->transform()->position();
            // Kept so that a frame in which a new point was chosen can be told from one spent
            // running to the old one.
            const Vector3 target = e->targetPosition;
            Step(1, dt);
            EXPECT_GE(e->targetPosition.x, -200.0f);
            EXPECT_LT(e->targetPosition.x, 200.0f);
            EXPECT_GE(e->targetPosition.z, -200.0f);
            EXPECT_LT(e->targetPosition.z, 200.0f);
            // The points have whole-number coordinates, from -200 up to but not including 200.
            EXPECT_EQ(e->targetPosition.x, std::floor(e->targetPosition.x));
            EXPECT_EQ(e->transform()->position().y, 2.0f);
            const Vector3 now = e->transform()->position();
            // A full step, or less when it stopped on the point.
            const float moved = Vector3::Distance(before, now);
            // While the point stays the same and is not yet reached, a frame covers exactly speed
            // x time: 0.05 m at 1/60 s, 0.3 m at 1/10 s. On arrival or a new choice only the upper
            // limit holds.
            if (e->targetPosition == target && Vector3::Distance(now, {target.x, 2, target.z}) > 1e-3f)
                EXPECT_NEAR(moved, 3.0f * dt, 1e-3f);
            else
                EXPECT_LE(moved, 3.0f * dt + 1e-3f);
        }
        engine().Destroy(e->gameObject());
        Step();
    }
}

// Its "Run" state is found once and kept: another animated object, or a new component in the old one's
// place, runs instead.
TEST_F(RoamerTest, TheKeptRunStateFollowsAnotherObjectAndANewComponent) {
    Enemy* e = Roamer();
    Step(2);
    ASSERT_TRUE(animator->IsPlaying("Run"));
    tg::GameObject* other = Make("Other");
    auto* otherAnimator = other->AddComponent<tg::AnimationPlayer>();
    otherAnimator->AddClip(testing::MakeClip("Run"));
    e->Myself = other;
    Step(2);
    EXPECT_TRUE(otherAnimator->IsPlaying("Run"));

    // Removes just the component and leaves its object. The step after it completes the removal
    // before a new component is added.
    engine().Destroy(otherAnimator);
    Step();
    auto* renewed = other->AddComponent<tg::AnimationPlayer>();
    // Off, so that the clip can only be running because the roamer started it on the new
    // component.
    renewed->playAutomatically = false;
    renewed->AddClip(testing::MakeClip("Run"));
    Step(2);
    EXPECT_TRUE(renewed->IsPlaying("Run"));
    EXPECT_GT((*renewed)["Run"].weight, 0.0f);
}

TEST_F(RoamerTest, ChoosesAtOnceThenCountsFramesNotSeconds) {
    Enemy* e = Roamer();
    // A count of zero makes it choose in the very next frame.
    EXPECT_EQ(e->timethink, 0);
    Step();
    const int chosen = e->timethink;
    EXPECT_GE(chosen, 100);
    EXPECT_LT(chosen, 500);
    // Ten long frames, a full second of game time, take exactly 10 off the count.
    Step(10, 1.0f / 10);
    EXPECT_EQ(e->timethink, chosen - 10);
    // At time scale 0 it stands still but the count runs on.
    time().timeScale = 0.0f;
    const Vector3 held = e->transform()->position();
    Step(10);
    EXPECT_EQ(e->timethink, chosen - 20);
    EXPECT_EQ(e->transform()->position(), held);
}

TEST_F(RoamerTest, OnItsPointItHoldsStillAndKeepsItsHeading) {
    Enemy* e = Roamer({0, 0, 0});
    Step();
    e->targetPosition = {5, 0, 5};
    // Long enough that no new choice interferes: the way is about 7.1 m, some 142 frames at 3 m/s,
    // and the 90 frames after it still leave the count above zero.
    e->timethink = 400;
    ASSERT_TRUE(StepUntil([&] { return Vector3::Distance(e->transform()->position(), {5, 0, 5}) < 1e-4f; }, 600));
    Step(30);  // the turn settles on the last heading
    const tg::Quaternion heading = e->transform()->rotation();
    Step(60);
    EXPECT_LT(tg::Quaternion::Angle(e->transform()->rotation(), heading), 0.01f);
    // The run from near the origin to (5, 5) leaves it facing about 45 degrees from +z. On the
    // point there is no direction left to face, and it must not fall back to +z.
    EXPECT_GT(Vector3::Angle(e->transform()->forward(), {0, 0, 1}), 10.0f);  // not snapped to world +z
}

}  // namespace
}  // namespace game
