/*
 * Walks animals with PatrolBehavior through simulated frames and checks where they stand, what
 * state they are in and which clips they play. MakeWalker builds an animal and its points, the
 * fixture's Step advances the game, and TimeToArrive runs it up to the next wait, so a test
 * alternates between walking and waiting and reads the walker's public fields in between. The
 * alarm and pause switches are shared statics, not members of the walker, so a test sets them
 * around its steps. Several tests repeat at long and short frame times, because arrival and pauses
 * must not depend on frame rate.
 */
#include "animals/patrol_behavior.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animal_test_support.h"
#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"
#include "shared/shared_state.h"

namespace game {
namespace {

using tg::Vector3;

class PatrolBehaviorTest : public testing::GameFixture {
protected:
    // An animal at the origin that walks (0,0,4) -> (4,0,4) -> back, pausing `delay` seconds at each.
    PatrolBehavior* MakeWalker(float delay = 1.0f, int points = 2) {
        // The third entry is used just when a test asks for three points; `points` must not exceed
        // 3, the length of this array.
        const Vector3 at[] = {{0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
        tg::GameObject* animal = Make("Stag");
        animator = animal->AddComponent<tg::AnimationPlayer>();
        body = animal->AddComponent<tg::RigidBody>();
        body->useGravity = false;  // as the animal templates set it: the walker holds it up
        auto* w = animal->AddComponent<PatrolBehavior>();
        for (int i = 0; i < points; ++i) {
            tg::GameObject* p = Make("PatrolPoint" + std::to_string(i + 1));
            p->transform()->SetPosition(at[i]);
            w->patrolPoints.emplace_back(p->transform());
        }
        w->patrolWalkAnimationList = {testing::MakeClip("walk")};
        w->patrolIdleAnimationList = {testing::MakeClip("graze"), testing::MakeClip("idle")};
        // Equal bounds leave no room for chance, so a pause lasts exactly `delay` and can be
        // timed.
        w->delayAtPatrolPointMin = delay;
        w->delayAtPatrolPointMax = delay;
        return w;
    }
    // Game time until the walker first waits (stops at `limit` seconds).
    float TimeToArrive(PatrolBehavior* w, float dt, float limit = 10.0f) {
        const float start = time().time;
        // The budget is a count of frames: 10 s at 1/60 s is about 600 steps. A walker that never
        // waits yields roughly `limit`, far outside what the pace test accepts.
        StepUntil([&] { return w->patrolBehaviorState == PatrolBehavior::WaitingForNextMove; },
                  static_cast<int>(limit / dt), dt);
        return time().time - start;
    }
    // Both point at the components of the animal MakeWalker built last; a further call replaces
    // them.
    tg::AnimationPlayer* animator = nullptr;
    tg::RigidBody* body = nullptr;
};

// One run of the pace test: calm animals are expected to walk at 2 m/s, alarmed ones at 5 m/s.
struct PaceCase {
    float dt;
    bool alarmed;
    float speed;  // metres per second expected
};

class PatrolPaceTest : public PatrolBehaviorTest, public ::testing::WithParamInterface<PaceCase> {};

// Arrival may come anywhere from 3.9 m to 4 m walked, so the expected time centres on 3.95 m. At 2
// m/s that is 1.975 s, give or take 0.025 s and one frame.
TEST_P(PatrolPaceTest, WalksItsPointsAtItsPaceAndReachesThemAtAnyFrameRate) {
    const PaceCase c = GetParam();
    FPSInputControllerShared::attack = c.alarmed;
    PatrolBehavior* w = MakeWalker();
    tg::Transform* t = w->transform();

    // Four metres to the first point at the expected pace, arriving on it, not beside it.
    const float arrive = TimeToArrive(w, c.dt);
    // It counts as there within 0.1 m of the point.
    EXPECT_NEAR(arrive, 3.95f / c.speed, 0.05f / c.speed + c.dt + 1e-3f);
    EXPECT_LT(Vector3::Distance(t->position(), {0, 0, 4}), 0.1f);
    EXPECT_TRUE(animator->IsPlaying("graze") || animator->IsPlaying("idle"));

    // The pause lasts its one second, then the walk goes on to the second point, facing it.
    const float waited = [&] {
        const float start = time().time;
        StepUntil([&] { return w->patrolBehaviorState == PatrolBehavior::MovingToNextPatrolPoint; },
                  static_cast<int>(3.0f / c.dt), c.dt);
        return time().time - start;
    }();
    // The end of a pause can only be noticed on a frame, hence a tolerance of one frame time.
    EXPECT_NEAR(waited, 1.0f, c.dt + 1e-3f);
    EXPECT_EQ(w->patrolPointIndex, 1);
    // Gives the walking state a frame of its own before heading and clip are read.
    Step(1, c.dt);
    // Standing 0.1 m to the side of the first point, with 4 m to go, puts the heading off by
    // atan(0.1 / 4), about 1.43 degrees, just inside the 1.5 allowed.
    EXPECT_NEAR(Vector3::Angle(t->forward(), {1, 0, 0}), 0.0f, 1.5f);  // from within 0.1 m of the first
    EXPECT_TRUE(animator->IsPlaying("walk"));

    TimeToArrive(w, c.dt);
    EXPECT_LT(Vector3::Distance(t->position(), {4, 0, 4}), 0.1f);
}

// The hardest case is 5 m/s at 1/10 s: one step covers 0.5 m, five times the arrival distance.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PatrolPaceTest,
                         ::testing::Values(PaceCase{1.0f / 60, false, 2.0f}, PaceCase{1.0f / 15, false, 2.0f},
                                           PaceCase{1.0f / 10, false, 2.0f}, PaceCase{1.0f / 60, true, 5.0f},
                                           PaceCase{1.0f / 10, true, 5.0f}));

TEST_F(PatrolBehaviorTest, TheScorePauseFreezesTheWalkAndThePauseCount) {
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        PatrolBehavior* w = MakeWalker(2.0f);
        Step(3, dt);
        ScoreShared::isPausee = true;
        // Taken after three frames of walking, so the hold is tested mid-leg and not at the
        // starting spot.
        const Vector3 held = w->transform()->position();
        Step(20, dt);
        EXPECT_EQ(w->transform()->position(), held);
        ScoreShared::isPausee = false;
        TimeToArrive(w, dt);
        ScoreShared::isPausee = true;
        const float left = w->timeToWaitBeforeNextMove;
        // At 1/10 s these 20 frames add up to the whole 2 s pause, so a countdown that kept
        // running would be plain to see.
        Step(20, dt);
        EXPECT_EQ(w->timeToWaitBeforeNextMove, left);
        EXPECT_EQ(w->patrolBehaviorState, PatrolBehavior::WaitingForNextMove);
        // The flag is shared, so leaving it set would freeze the walker of the next pass from its
        // first frame.
        ScoreShared::isPausee = false;
        engine().Destroy(w->gameObject());
        Step();
    }
}

TEST_F(PatrolBehaviorTest, TheBodyIsFrozenWhileWaitingAndFreeWithoutGravityWhileWalking) {
    PatrolBehavior* w = MakeWalker(1.0f);
    // Reverses what MakeWalker set, so the check below proves that the walker itself turns gravity
    // off.
    body->useGravity = true;
    Step();
    EXPECT_EQ(body->constraints, tg::kConstraintsNone);
    EXPECT_FALSE(body->useGravity);
    TimeToArrive(w, kFrame);
    // The body is read after a full frame spent waiting, not in the frame of arrival.
    Step();
    EXPECT_EQ(body->constraints, tg::FreezeAll);
}

TEST_F(PatrolBehaviorTest, ASinglePointIsWaitedAtAgainAndAgain) {
    PatrolBehavior* w = MakeWalker(0.5f, 1);
    TimeToArrive(w, kFrame);
    const Vector3 spot = w->transform()->position();
    // Counts changes from walking to waiting, not waiting frames. The wait that TimeToArrive ended
    // on is left out, because wasWaiting starts true.
    int waits = 0;
    bool wasWaiting = true;
    for (int i = 0; i < 240; ++i) {
        Step();
        const bool waiting = w->patrolBehaviorState == PatrolBehavior::WaitingForNextMove;
        if (waiting && !wasWaiting) ++waits;
        wasWaiting = waiting;
        EXPECT_EQ(w->patrolPointIndex, 0);
    }
    // A pause of about 30 frames plus one of walking fits some seven times into 240 frames, so 3
    // is a loose lower bound.
    EXPECT_GE(waits, 3);  // four seconds of half-second pauses, each ended by a one-frame "walk"
    EXPECT_LT(Vector3::Distance(w->transform()->position(), spot), 0.1f);
}

TEST_F(PatrolBehaviorTest, PauseLengthsLieBetweenTheBoundsBothIncluded) {
    PatrolBehavior* w = MakeWalker();
    w->delayAtPatrolPointMin = 1.0f;
    w->delayAtPatrolPointMax = 3.0f;
    // Lets the component go through its first run before its update method is called directly.
    Step();
    for (int i = 0; i < 20; ++i) {
        // Putting the walker on its destination in the moving state makes the direct update an
        // arrival, so each pass draws a new pause length without walking there.
        w->patrolBehaviorState = PatrolBehavior::MovingToNextPatrolPoint;
        w->transform()->SetPosition(w->GetCurrentDestination());
        w->UpdateMovingToNextPatrolPoint();
        EXPECT_EQ(w->patrolBehaviorState, PatrolBehavior::WaitingForNextMove);
        EXPECT_GE(w->timeToWaitBeforeNextMove, 1.0f);
        EXPECT_LE(w->timeToWaitBeforeNextMove, 3.0f);
    }
}

TEST_F(PatrolBehaviorTest, WithoutPointsOrClipsItStandsIdleAndSaysSoOnce) {
    struct Case {
        bool points, walkClips, idleClips;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        // Created before the walker and anew for each case, so it catches messages from setup on
        // and its count starts at zero.
        testing::LogRecorder log;
        PatrolBehavior* w = MakeWalker();
        if (!c.points) w->patrolPoints.clear();
        if (!c.walkClips) w->patrolWalkAnimationList.clear();
        if (!c.idleClips) w->patrolIdleAnimationList.clear();
        const Vector3 start = w->transform()->position();
        // Over 120 frames the message must still appear once, which rules out one per frame.
        Step(120);
        EXPECT_FALSE(w->canWalk());
        EXPECT_EQ(w->transform()->position(), start);
        EXPECT_EQ(log.Count("PatrolBehavior"), 1);
        engine().Destroy(w->gameObject());
        Step();
    }
}

TEST_F(PatrolBehaviorTest, ADestroyedPatrolPointIsPassedOverAfterAPauseWhereItStands) {
    PatrolBehavior* w = MakeWalker();
    Step(5);
    engine().Destroy(w->patrolPoints[0]->gameObject());
    Step(2);
    // After about seven frames at 2 m/s the animal is only some 0.2 m from the origin. The
    // distance check at the end uses this spot to show that it paused there instead of heading
    // straight for the second point.
    const Vector3 held = w->transform()->position();
    EXPECT_EQ(w->patrolBehaviorState, PatrolBehavior::WaitingForNextMove);
    StepUntil([&] { return w->patrolBehaviorState == PatrolBehavior::MovingToNextPatrolPoint; }, 120);
    TimeToArrive(w, kFrame);
    EXPECT_EQ(w->patrolPointIndex, 1);
    EXPECT_LT(Vector3::Distance(w->transform()->position(), {4, 0, 4}), 0.1f);
    EXPECT_GT(Vector3::Distance(held, {4, 0, 4}), 3.0f);
}

// Its body and animation component, found at its first run, removed mid-walk: it walks on to its points
// and waits at them, reaching neither.
TEST_F(PatrolBehaviorTest, ItsBodyAndAnimationComponentRemovedItWalksOnWithoutThem) {
    PatrolBehavior* w = MakeWalker(0.5f);
    Step(5);
    ASSERT_TRUE(animator->IsPlaying("walk"));
    engine().Destroy(animator);
    engine().Destroy(body);
    Step();
    // StepUntil reports whether the state came up within 600 frames; without this wait the next
    // one would be meaningless, so the test stops here on failure.
    ASSERT_TRUE(StepUntil([&] { return w->patrolBehaviorState == PatrolBehavior::WaitingForNextMove; }, 600));
    ASSERT_TRUE(StepUntil([&] { return w->patrolBehaviorState == PatrolBehavior::MovingToNextPatrolPoint; }, 600));
    EXPECT_EQ(w->patrolPointIndex, 1);
}

TEST_F(PatrolBehaviorTest, OverTheTerrainItKeepsItsFeetOnTheGroundAndStillArrives) {
    tg::GameObject* ground = Make("Terrain");
    // With a size of 60 the ground spans -30 to 30 on both axes, which holds the whole route,
    // doubled below to reach 8 m out.
    ground->transform()->SetPosition({-30, 0, -30});
    auto* terrain = ground->AddComponent<tg::Terrain>();
    terrain->sizeX = terrain->sizeZ = 60.0f;
    terrain->resolution = 33;
    terrain->heightScale = 8.0f;
    terrain->featureSize = 20.0f;
    Step();
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        PatrolBehavior* w = MakeWalker(1.0f);
        w->followGround = true;
        tg::Transform* t = w->transform();
        // The points float a metre above the ground: only their spot on the ground counts.
        for (auto& p : w->patrolPoints) p->SetPosition(p->position() * 2.0f + Vector3{0, 1, 0});
        for (int i = 0; i < 20; ++i) {
            Step(1, dt);
            EXPECT_NEAR(t->position().y, terrain->SampleHeight(t->position()), 1e-3f);
        }
        const float arrive = TimeToArrive(w, dt);
        // The 20 frames walked above are not in `arrive`, so this is an upper bound and not an
        // exact time.
        EXPECT_LT(arrive, 8.0f / 2.0f + 0.1f);  // 8 m over the ground at 2 m/s, level steps
        const Vector3 p = w->patrolPoints[0]->position();
        // Height is dropped on both sides, since the point hangs above the ground the animal
        // stands on.
        EXPECT_LT(Vector3::Distance({t->position().x, 0, t->position().z}, {p.x, 0, p.z}), 0.1f);
        engine().Destroy(w->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace game
