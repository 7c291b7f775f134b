#include "animals/player_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animal_test_support.h"
#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

using tg::Vector3;

class PlayerAnimationTest : public testing::GameFixture {
protected:
    // A character facing +z, moved by a TestMover, with the given directional clips (local velocities).
    PlayerAnimation* MakeCharacter(std::vector<Vector3> clipVelocities, std::string jump = {}) {
        tg::GameObject* body = Make("Wolf");
        animator = body->AddComponent<tg::AnimationPlayer>();
        mover = body->AddComponent<testing::TestMover>();
        auto* pa = body->AddComponent<PlayerAnimation>();
        pa->idle = testing::MakeClip("idle");
        pa->turn = testing::MakeClip("turn");
        for (size_t i = 0; i < clipVelocities.size(); ++i) {
            MoveAnimation m;
            m.clip = testing::MakeClip("move" + std::to_string(i));
            m.velocity = clipVelocities[i];
            pa->moveAnimations.push_back(m);
        }
        pa->jump = std::move(jump);
        pa->animationComponent = animator;
        pa->ground = true;
        pa->Awake();  // again, now that the scene fields are set
        return pa;
    }
    // Runs `seconds` of game time at frame time `dt`.
    void Run(float seconds, float dt) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }
    tg::AnimationPlayer* animator = nullptr;
    testing::TestMover* mover = nullptr;
};

class PlayerAnimationFrameTest : public PlayerAnimationTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlayerAnimationFrameTest, MeasuresTheBodysRealSpeedAndPicksTheClipThatMatchesIt) {
    const float dt = GetParam();
    PlayerAnimation* pa = MakeCharacter({{0, 0, 1.5f}, {0, 0, 4.0f}, {2.0f, 0, 0}});
    mover->velocity = {0, 0, 3.0f};
    Run(1.0f, dt);
    EXPECT_NEAR(pa->speed, 3.0f, 1e-3f);
    EXPECT_NEAR(pa->angle, 0.0f, 1e-3f);
    EXPECT_EQ(pa->bestAnimation, 1);  // |3 - 4| beats |3 - 1.5| and the 90 degrees of the side step
    EXPECT_LT(pa->idleWeight, 0.01f);
    Run(0.5f, dt);
    EXPECT_GT((*animator)["move1"].weight, 0.99f);

    // Sideways in the character's own frame: the side step wins.
    mover->velocity = {2.0f, 0, 0};
    Run(0.5f, dt);
    EXPECT_NEAR(pa->angle, 90.0f, 1e-2f);
    EXPECT_EQ(pa->bestAnimation, 2);

    // Standing: no locomotion clip and the idle clip fades to full weight.
    mover->velocity = {};
    Run(1.0f, dt);
    EXPECT_EQ(pa->speed, 0.0f);
    EXPECT_EQ(pa->bestAnimation, -1);
    EXPECT_GT(pa->idleWeight, 0.99f);
    EXPECT_NEAR((*animator)["idle"].weight, pa->idleWeight, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PlayerAnimationFrameTest, ::testing::Values(1.0f / 60, 1.0f / 15, 1.0f / 10));

TEST_F(PlayerAnimationTest, TheCurrentClipKeepsItsPlaceAgainstARivalLessThanTenPercentBetter) {
    struct Case {
        float speed;
        int startBest;
        int expected;
        bool backwards = false;  // moving against its heading (turning round): only the pace counts
    };
    // Clip 0 shows 2 m/s, clip 1 3 m/s.
    for (const Case c : {Case{2.52f, 0, 0}, Case{2.52f, -1, 1}, Case{2.6f, 0, 1}, Case{2.48f, 1, 1},
                         Case{2.9f, 0, 1, true}, Case{2.52f, 0, 0, true}}) {
        PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}, {0, 0, 3.0f}});
        mover->velocity = {0, 0, c.backwards ? -c.speed : c.speed};
        Step(2);
        pa->bestAnimation = c.startBest;
        pa->Update();
        EXPECT_EQ(pa->bestAnimation, c.expected) << c.speed << " from " << c.startBest << (c.backwards ? " backwards" : "");
        engine().Destroy(pa->gameObject());
        Step();
    }
}

// The clips' states are found once and kept: another animation component or another clip is followed.
TEST_F(PlayerAnimationTest, KeptStatesFollowAnotherComponentAndAnotherClip) {
    PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}});
    mover->velocity = {0, 0, 2.0f};
    Run(1.0f, 1.0f / 60);
    ASSERT_GT((*animator)["move0"].weight, 0.99f);

    // Another idle clip on the same component.
    const float idleBefore = (*animator)["idle"].weight;
    pa->idle = testing::MakeClip("rest");
    animator->AddClip(pa->idle);
    mover->velocity = {};
    Run(0.5f, 1.0f / 60);
    EXPECT_EQ((*animator)["idle"].weight, idleBefore);
    EXPECT_GT(pa->idleWeight, 0.5f);
    EXPECT_NEAR((*animator)["rest"].weight, pa->idleWeight, 1e-6f);

    // Another component: the old one is no longer driven.
    auto* other = Make("Other")->AddComponent<tg::AnimationPlayer>();
    other->AddClip(pa->idle);
    other->AddClip(pa->moveAnimations[0].clip);
    pa->animationComponent = other;
    const float restLeft = (*animator)["rest"].weight;
    Run(0.5f, 1.0f / 60);
    EXPECT_EQ((*animator)["rest"].weight, restLeft);
    EXPECT_GT(pa->idleWeight, restLeft);
    EXPECT_NEAR((*other)["rest"].weight, pa->idleWeight, 1e-6f);
}

TEST_F(PlayerAnimationTest, AtTimeScaleZeroTheLastMeasurementStands) {
    PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}});
    mover->velocity = {0, 0, 2.0f};
    Step(30);
    time().timeScale = 0.0f;
    Step(30);
    EXPECT_NEAR(pa->speed, 2.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(pa->velocity.x) && std::isfinite(pa->velocity.z));
    EXPECT_TRUE(std::isfinite(pa->idleWeight));
}

TEST_F(PlayerAnimationTest, EqualIdleAndWalkSpeedsSwitchTheIdleClipWithoutDividingByZero) {
    for (float v : {0.0f, 0.4f, 1.0f}) {
        PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}});
        pa->maxIdleSpeed = pa->minWalkSpeed = 0.5f;
        mover->velocity = {0, 0, v};
        Step(60);
        EXPECT_TRUE(std::isfinite(pa->idleWeight));
        EXPECT_NEAR(pa->idleWeight, v <= 0.5f ? 1.0f : 0.0f, 0.01f) << v;
        engine().Destroy(pa->gameObject());
        Step();
    }
}

TEST_F(PlayerAnimationTest, WithoutLocomotionClipsAMovingCharacterShowsOnlyItsIdleBlend) {
    PlayerAnimation* pa = MakeCharacter({});
    mover->velocity = {0, 0, 1.0f};
    Step(60);
    EXPECT_EQ(pa->bestAnimation, -1);
    EXPECT_NEAR(pa->idleWeight, 2.0f / 3.0f, 0.01f);  // 1 m/s between 0.5 and 2
}

TEST_F(PlayerAnimationTest, OffTheGroundTheJumpClipFadesInWhenThereIsOne) {
    struct Case {
        std::string jump;
        bool held;  // the own animation component holds a clip of that name
        bool playing;
    };
    for (const Case& c : {Case{"jump", true, true}, Case{"", true, false}, Case{"leap", false, false}}) {
        testing::LogRecorder log;
        PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}}, c.jump);
        animator->AddClip(testing::MakeClip("jump"));
        pa->ground = false;
        Step(5);
        EXPECT_EQ(animator->IsPlaying("jump"), c.playing) << "'" << c.jump << "'";
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        engine().Destroy(pa->gameObject());
        Step();
    }
}

TEST_F(PlayerAnimationTest, LegsFollowABodyTurnedPastEightyDegreesAtTheirOwnRate) {
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}});
        (void)animator->Play("idle");
        Step(5, dt);
        // The body swings round by 120 degrees at once; the legs stay and then turn after it.
        pa->transform()->SetRotation(tg::Quaternion::AngleAxis(120.0f, Vector3::up()));
        Step(1, dt);
        EXPECT_NEAR(Vector3::Angle(pa->lowerBodyForwardTarget, pa->transform()->forward()), 0.0f, 0.01f);
        float legs = PlayerAnimation::HorizontalAngle(pa->lowerBodyForward);
        bool turnClip = false;
        for (int i = 0; i < static_cast<int>(1.0f / dt); ++i) {
            Step(1, dt);
            const float now = PlayerAnimation::HorizontalAngle(pa->lowerBodyForward);
            EXPECT_LE(std::fabs(tg::Mathf::DeltaAngle(legs, now)), 520.0f * dt + 0.01f);
            legs = now;
            turnClip = turnClip || animator->IsPlaying("turn");
        }
        EXPECT_TRUE(turnClip);
        EXPECT_NEAR(tg::Mathf::DeltaAngle(legs, 120.0f), 0.0f, 0.01f);
        EXPECT_NEAR(pa->lowerBodyDeltaAngle, 0.0f, 0.01f);
        engine().Destroy(pa->gameObject());
        Step();
    }
}

// Walking 45 degrees off its clip's direction, the lower body twists towards the travel direction when
// there is something to show it by (a root bone, or a turn clip for the legs to catch up with); with
// neither the twist is not worked out at all. At 60 and at 10 frames a second alike.
TEST_F(PlayerAnimationTest, TheTwistIsWorkedOutOnlyWhenABoneOrTheTurnClipShowsIt) {
    const struct {
        bool bone, turn;
        bool twists;
    } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (float dt : {1.0f / 60, 1.0f / 10})
        for (const auto& c : cases) {
            PlayerAnimation* pa = MakeCharacter({{0, 0, 2.0f}});
            tg::GameObject* hips = Make("Hips");
            hips->transform()->SetParent(pa->transform(), false);
            if (c.bone) pa->rootBone = hips->transform();
            if (!c.turn) pa->turn = {};
            mover->velocity = {1.5f, 0, 1.5f};
            Run(1.0f, dt);
            const std::string what = std::string(c.bone ? "bone" : "no bone") + (c.turn ? ", turn" : ", no turn") +
                                     " at dt " + std::to_string(dt);
            if (c.twists) {
                EXPECT_GT(pa->lowerBodyDeltaAngle, 30.0f) << what;
            } else {
                EXPECT_EQ(pa->lowerBodyDeltaAngle, 0.0f) << what;
            }
            // An unanimated bone keeps each frame's twist: set straight, one frame shows that frame's alone.
            hips->transform()->SetLocalRotation(tg::Quaternion::identity());
            Step(1, dt);
            const float boneTurn = tg::Quaternion::Angle(hips->transform()->rotation(), pa->transform()->rotation());
            EXPECT_EQ(boneTurn > 1.0f, c.bone) << what;
            engine().Destroy(pa->gameObject());
            Step();
        }
}

}  // namespace
}  // namespace game
