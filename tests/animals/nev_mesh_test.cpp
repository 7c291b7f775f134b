#include "animals/nev_mesh.h"

#include <gtest/gtest.h>

#include "animal_test_support.h"
#include "animals/activation_nev.h"
#include "animals/patrol_behavior.h"
#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "shared/shared_state.h"

namespace game {
namespace {

using tg::Vector3;

float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class RunnerTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        tg::GameObject* floor = Make("Ground");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<tg::BoxCollider>()->size = {80, 1, 80};
        safety = Point("SafetyPoint1", {0, 0, 20});
        safety2 = Point("SafetyPoint2", {20, 0, 20});
    }
    tg::Transform* Point(const std::string& name, Vector3 at) {
        tg::GameObject* p = Make(name);
        p->transform()->SetPosition(at);
        return p->transform();
    }
    // An animal at the origin with its agent (off, as the templates ship it) and the clips "run" and "idle".
    tg::GameObject* Animal() {
        tg::GameObject* a = Make("Stag");
        animator = a->AddComponent<tg::AnimationPlayer>();
        animator->AddClip(testing::MakeClip("run"));
        animator->AddClip(testing::MakeClip("idle"));
        body = a->AddComponent<tg::RigidBody>();
        body->isKinematic = true;
        auto* agent = a->AddComponent<tg::NavAgent>();
        agent->speed = 6.0f;
        agent->enabled = false;
        return a;
    }
    NevMesh* Runner(tg::GameObject* a) {
        auto* r = a->AddComponent<NevMesh>();
        r->model = a;
        r->safetypoint = safety;
        r->run = testing::MakeClip("run");
        r->idle = testing::MakeClip("idle");
        return r;
    }
    tg::Transform* safety = nullptr;
    tg::Transform* safety2 = nullptr;
    tg::AnimationPlayer* animator = nullptr;
    tg::RigidBody* body = nullptr;
};

class RunnerFrameTest : public RunnerTest, public ::testing::WithParamInterface<float> {};

TEST_P(RunnerFrameTest, AStandingAnimalBoltsForItsSafetyPointOnceAlarmedAndIdlesThere) {
    const float dt = GetParam();
    tg::GameObject* a = Animal();
    NevMesh* runner = Runner(a);
    auto* sw = a->AddComponent<activation_nevIdle>();
    sw->nmesh = runner;
    Step(30, dt);
    EXPECT_FALSE(runner->enabled);
    EXPECT_LT(Flat(a->transform()->position(), {}), 1e-3f);

    FPSInputControllerShared::attack = true;
    Step(2, dt);
    EXPECT_TRUE(runner->enabled);
    EXPECT_TRUE(animator->IsPlaying("run"));
    EXPECT_FLOAT_EQ((*animator)["run"].speed, 1.3f);

    // 20 m at the agent's 6 m/s (and its acceleration): there in well under six seconds, at any frame rate.
    const float start = time().time;
    ASSERT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), safety->position()) < 2.0f; },
                          static_cast<int>(6.0f / dt), dt));
    EXPECT_NEAR(time().time - start, 3.6f, 0.6f);
    Step(20, dt);
    EXPECT_TRUE(animator->IsPlaying("idle"));
    EXPECT_EQ((*animator)["idle"].wrapMode, tg::WrapMode::Loop);
    EXPECT_LT(Flat(a->transform()->position(), safety->position()), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, RunnerFrameTest, ::testing::Values(1.0f / 60, 1.0f / 15, 1.0f / 10));

TEST_F(RunnerTest, TheScorePauseStopsTheRunnerWhereItStandsAndItCarriesOnAfter) {
    tg::GameObject* a = Animal();
    NevMesh* runner = Runner(a);
    FPSInputControllerShared::attack = true;
    Step(60);
    ScoreShared::isPausee = true;
    Step(2);
    const Vector3 held = a->transform()->position();
    Step(60);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), held), 0.05f);  // the agent brakes within a frame or two
    EXPECT_EQ((*animator)["run"].speed, 0.0f);
    EXPECT_EQ(body->constraints, tg::FreezeAll);
    EXPECT_TRUE(runner->agent->isStopped());
    ScoreShared::isPausee = false;
    ASSERT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), safety->position()) < 2.0f; }, 600));
}

TEST_F(RunnerTest, AWalkerHandsOverToItsRunnerAtTheAlarmButNotDuringAPause) {
    tg::GameObject* a = Animal();
    NevMesh* runner = Runner(a);
    auto* walker = a->AddComponent<PatrolBehavior>();
    walker->patrolPoints = {Point("PatrolPoint1", {-10, 0, 0}), Point("PatrolPoint2", {-10, 0, -10})};
    walker->patrolWalkAnimationList = {testing::MakeClip("walk")};
    walker->patrolIdleAnimationList = {testing::MakeClip("idle")};
    auto* sw = a->AddComponent<activation_nev>();
    sw->nmesh = runner;
    sw->pbehavior = walker;
    Step(60);
    EXPECT_TRUE(walker->enabled);
    EXPECT_FALSE(runner->enabled);
    EXPECT_LT(a->transform()->position().x, -1.5f);  // walking west

    ScoreShared::isPausee = true;
    FPSInputControllerShared::attack = true;
    Step(30);
    EXPECT_TRUE(walker->enabled);
    EXPECT_FALSE(runner->enabled);
    ScoreShared::isPausee = false;
    Step();
    EXPECT_FALSE(walker->enabled);
    EXPECT_TRUE(runner->enabled);
    ASSERT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), safety->position()) < 2.0f; }, 600));
}

// The runner finds its clips' states once and keeps them: another run clip, another model and a new
// component in the old one's place are each followed.
TEST_F(RunnerTest, KeptStatesFollowAnotherClipAnotherModelAndANewComponent) {
    tg::GameObject* a = Animal();
    NevMesh* runner = Runner(a);
    tg::GameObject* model = Make("Model");
    auto* modelAnimator = model->AddComponent<tg::AnimationPlayer>();
    runner->model = model;
    FPSInputControllerShared::attack = true;
    Step(5);
    ASSERT_TRUE(animator->IsPlaying("run"));
    EXPECT_EQ((*modelAnimator)["run"].wrapMode, tg::WrapMode::Loop);

    runner->run = testing::MakeClip("gallop");
    Step(2);
    EXPECT_TRUE(animator->IsPlaying("gallop"));
    EXPECT_FALSE(animator->IsPlaying("run"));
    EXPECT_EQ((*modelAnimator)["gallop"].wrapMode, tg::WrapMode::Loop);

    tg::GameObject* other = Make("OtherModel");
    auto* otherAnimator = other->AddComponent<tg::AnimationPlayer>();
    runner->model = other;
    Step(2);
    EXPECT_EQ((*otherAnimator)["gallop"].wrapMode, tg::WrapMode::Loop);

    // A new component on the same model (the pool may hand it the old one's place).
    engine().Destroy(otherAnimator);
    Step();
    auto* renewed = other->AddComponent<tg::AnimationPlayer>();
    Step(2);
    ASSERT_TRUE(renewed->HasState("gallop"));
    EXPECT_EQ((*renewed)["gallop"].wrapMode, tg::WrapMode::Loop);
    EXPECT_TRUE(animator->IsPlaying("gallop"));
}

// The runner's own animation component, found at its first run, removed while it runs (and another
// made, which the pool may put in the old one's place): it runs on to its point, the pause holds it as
// before, and nothing reaches the removed component.
TEST_F(RunnerTest, ItsAnimationComponentRemovedMidRunItRunsOnWithoutIt) {
    tg::GameObject* a = Animal();
    NevMesh* runner = Runner(a);
    FPSInputControllerShared::attack = true;
    Step(10);
    ASSERT_TRUE(animator->IsPlaying("run"));
    engine().Destroy(animator);
    Step();
    auto* renewed = a->AddComponent<tg::AnimationPlayer>();
    renewed->AddClip(testing::MakeClip("run"));
    ScoreShared::isPausee = true;
    Step(5);
    EXPECT_EQ(renewed->State("run").speed, 1.0f) << "the pause leaves a component it never found alone";
    ScoreShared::isPausee = false;
    ASSERT_TRUE(StepUntil([&] { return Flat(a->transform()->position(), safety->position()) < 2.0f; }, 600));
    EXPECT_FALSE(renewed->IsPlaying("run"));
    EXPECT_TRUE(runner->agent->enabled);
}

TEST_F(RunnerTest, TheShuttleTurnsForTheOtherPointTheFrameAfterReachingOne) {
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        tg::GameObject* a = Animal();
        auto* shuttle = a->AddComponent<NevMeshInstan>();
        shuttle->model = a;
        shuttle->safetypoint = safety;
        shuttle->safetypoint2 = safety2;
        shuttle->run = testing::MakeClip("run");
        auto* sw = a->AddComponent<activation_nevInstan>();
        sw->nmesh = shuttle;
        FPSInputControllerShared::attack = true;
        int flips = 0;
        bool heading = shuttle->run_bool;
        for (int i = 0; i < static_cast<int>(20.0f / dt); ++i) {
            Step(1, dt);
            if (shuttle->run_bool == heading) continue;
            ++flips;
            heading = shuttle->run_bool;
            // Reached the point it had been heading for; the agent still aims at it this frame.
            tg::Transform* reached = heading ? safety2 : safety;
            EXPECT_LT(Flat(a->transform()->position(), reached->position()), 2.0f);
            EXPECT_LT(Flat(shuttle->agent->destination(), reached->position()), 1e-3f);
        }
        EXPECT_GE(flips, 3);  // there, across and back at 6 m/s in 20 s
        EXPECT_TRUE(animator->IsPlaying("run"));
        EXPECT_FALSE(animator->IsPlaying("idle"));
        engine().Destroy(a);
        FPSInputControllerShared::attack = false;
        Step();
    }
}

}  // namespace
}  // namespace game
