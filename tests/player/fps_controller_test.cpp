/*
 * Steps a small body with a head camera and a weapon camera frame by frame and compares the look
 * controller's fields with hand-worked values. Mouse input adds to a target angle, the view closes
 * a third of the gap each frame, and recoil, sway and bob come on top. The mouse field stays set
 * between steps, so a test that wants one frame of motion has to zero it again.
 */
#include "player/fps_controller.h"
#include "player/mouse_looking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/character_motor.h"
#include "platform/render/camera.h"

namespace game {
namespace {

class LookTest : public testing::GameFixture {
protected:
    // Only GunView is assigned by hand. The controller finds the child camera itself, so that
    // camera is built first, at its rest height of 1.5.
    void SetUp() override {
        GameFixture::SetUp();
        body = Make("Player");
        camera = Make("FPSCamera", body);
        camera->transform()->SetLocalPosition({0, 1.5f, 0});
        camera->AddComponent<tg::Camera>();
        gunView = Make("GunView", body)->AddComponent<tg::Camera>();
        look = body->AddComponent<FPSController>();
        look->GunView = gunView;
    }
    // Pitch (positive up) and yaw (positive right) of the body's forward axis, degrees.
    float Pitch() const {
        return std::asin(body->transform()->forward().y) * tg::Mathf::Rad2Deg;
    }
    float Yaw() const {
        const tg::Vector3 f = body->transform()->forward();
        return std::atan2(f.x, f.z) * tg::Mathf::Rad2Deg;
    }
    tg::GameObject* body = nullptr;
    tg::GameObject* camera = nullptr;
    tg::Camera* gunView = nullptr;
    FPSController* look = nullptr;
};

// One unit of mouse motion adds 15 degrees to the target and the view goes 15 / 3 = 5. The gap
// then shrinks from 10 to 20 / 3, so the next two steps are 10 / 3 and 20 / 9.
TEST_F(LookTest, OneFrameOfInputSetsTheTargetAndTheViewCoversAThirdPerFrame) {
    look->mouseDirection = {1, 0};
    Step();
    EXPECT_FLOAT_EQ(look->rotationXtemp, 15.0f);
    EXPECT_FLOAT_EQ(look->rotationX, 5.0f);
    look->mouseDirection = {0, 0};
    const float expected[] = {5.0f + 10.0f / 3, 5.0f + 10.0f / 3 + 20.0f / 9};
    for (float e : expected) {
        Step();
        EXPECT_NEAR(look->rotationX, e, 1e-4f);
    }
    EXPECT_FLOAT_EQ(look->rotationXtemp, 15.0f);
    EXPECT_NEAR(Yaw(), look->rotationX, 1e-3f);
}

// 357 + 9 / 3 is exactly 360. 300 + 700 / 3 = 533.3 ends at 0, not at 173.3, as the remainder is
// not carried over. 350 + 9 / 3 = 353 stays below the limit and keeps its target.
TEST_F(LookTest, YawReaching360SnapsViewAndTargetToZero) {
    struct Case {
        float x, target;
        bool snaps;
    };
    const Case cases[] = {
        {357.0f, 366.0f, true},    // lands exactly on 360
        {300.0f, 1000.0f, true},   // overshoot is dropped
        {-357.0f, -366.0f, true},
        {350.0f, 359.0f, false},
    };
    for (const Case& c : cases) {
        Step();  // first run done
        look->rotationX = c.x;
        look->rotationXtemp = c.target;
        Step();
        if (c.snaps) {
            EXPECT_EQ(look->rotationX, 0.0f) << c.x;
            EXPECT_EQ(look->rotationXtemp, 0.0f) << c.x;
        } else {
            EXPECT_NEAR(look->rotationX, c.x + (c.target - c.x) / 3, 1e-3f);
            EXPECT_EQ(look->rotationXtemp, c.target);
        }
    }
}

// Thirty frames leave (2/3)^30 of the gap, about 0.000005, so even the swing of 120 degrees from
// one limit to the other ends within 0.001.
TEST_F(LookTest, PitchStaysWithinLimitsWhileRecoilLiftsTheViewAboveThem) {
    look->mouseDirection = {0, 10};  // 150 degrees of target pitch per frame
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_LE(look->rotationY, 60.0f);
        EXPECT_LE(look->rotationYtemp, 60.0f);
    }
    EXPECT_NEAR(look->rotationY, 60.0f, 1e-3f);
    look->mouseDirection = {0, -10};
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_NEAR(look->rotationY, -60.0f, 1e-3f);
    EXPECT_GE(look->rotationYtemp, -60.0f);

    look->mouseDirection = {0, 10};
    for (int i = 0; i < 30; ++i) Step();
    look->Stun(10);
    Step();
    // Recoil decays first, then is added after the limit.
    EXPECT_NEAR(Pitch(), 60.0f + 9.5f, 1e-2f);
    EXPECT_LE(look->rotationY, 60.0f);
}

// The list holds total frame counts, so each pass steps only the difference: 1, 9 and 50 frames.
// From 10 the recoil falls to 9.5, about 5.99 and about 0.46.
TEST_F(LookTest, RecoilDiesAwayByATwentiethPerFrame) {
    Step();
    look->Stun(4);
    look->Stun(10);  // replaces, does not add
    int done = 0;
    for (int n : {1, 10, 60}) {
        Step(n - done);
        done = n;
        EXPECT_NEAR(look->stunY, 10.0f * std::pow(0.95f, static_cast<float>(n)), 1e-3f) << n;
    }
}

// With the clock stopped, input still moves the targets while the view waits. Recoil and breath go
// by frames: two of them take recoil from 10 to 9.025 and breath from 1 to 0.81, a tenth of the
// way to 0 each time.
TEST_F(LookTest, AtTimeScaleZeroTheViewStandsStillAndCatchesUpLater) {
    Step();
    time().timeScale = 0.0f;
    look->Stun(10);
    look->Holdbreath(0);
    look->mouseDirection = {1, 1};
    Step();
    look->mouseDirection = {0, 0};
    Step();
    EXPECT_FLOAT_EQ(look->rotationXtemp, 15.0f);
    EXPECT_FLOAT_EQ(look->rotationYtemp, 15.0f);
    EXPECT_EQ(look->rotationX, 0.0f);
    EXPECT_EQ(look->rotationY, 0.0f);
    EXPECT_NEAR(look->stunY, 10.0f * 0.95f * 0.95f, 1e-4f);
    EXPECT_NEAR(look->breathHolderVal, 0.81f, 1e-4f);

    time().timeScale = 1.0f;
    Step(60);
    EXPECT_NEAR(look->rotationX, 15.0f, 1e-3f);
    EXPECT_NEAR(look->rotationY, 15.0f, 1e-3f);
}

TEST_F(LookTest, SwayMovesTheAimUnlessTheBreathIsHeld) {
    Step();
    look->Noise = true;
    // Setting the value and its target together leaves nothing to ease, so the factor is exactly 0
    // here and 1 below. At 0 the sway itself still runs, as noisedeltaX shows, but none of it
    // reaches the aim.
    look->breathHolderVal = look->breathHolderValtarget = 0.0f;
    Step(30);
    EXPECT_EQ(look->rotationXtemp, 0.0f);
    EXPECT_NE(look->noisedeltaX, 0.0f);

    look->breathHolderVal = look->breathHolderValtarget = 1.0f;
    Step(30);
    EXPECT_NE(look->rotationXtemp, 0.0f);
    const float aimed = look->rotationYtemp;

    look->Noise = false;
    Step();
    EXPECT_EQ(look->noisedeltaX, 0.0f);
    EXPECT_EQ(look->noisedeltaY, 0.0f);
    EXPECT_EQ(look->rotationYtemp, aimed);  // the offset already added stays
}

// Each frame the yaw sway moves 1/100 of the way to noiseX x cos(t) x R / 5 and the pitch sway to
// noiseY x sin(t) x R / 5, R a whole number from -10 to 9: recover R from each step and check it is one.
TEST_F(LookTest, SwayStepsTowardsCosOfTheClockInYawAndSinInPitchByWholeDraws) {
    Step();
    look->Noise = true;
    look->noiseX = 2.0f;
    look->noiseY = 3.0f;
    int checked = 0, largest = 0;
    for (int i = 0; i < 400; ++i) {
        const float x0 = look->noisedeltaX, y0 = look->noisedeltaY;
        Step();
        const float t = time().time;
        const struct { float before, after, strength, wave; } axes[] = {
            {x0, look->noisedeltaX, look->noiseX, std::cos(t)}, {y0, look->noisedeltaY, look->noiseY, std::sin(t)}};
        for (const auto& a : axes) {
            if (std::abs(a.wave) < 0.3f) continue;  // too little signal to read R back
            // Undoes the smoothing: the goal is (after - before) x 100 + before, and R is goal x 5
            // / (strength x wave). From 0 with strength 2 and wave 1, a draw of 5 has the goal 2
            // and moves the sway to 0.02, which reads back as 5.
            const float r = ((a.after - a.before) * 100.0f + a.before) * 5.0f / (a.strength * a.wave);
            ASSERT_NEAR(r, std::round(r), 0.02f) << "frame " << i << " at t=" << t;
            ASSERT_GE(std::round(r), -10.0f);
            ASSERT_LE(std::round(r), 9.0f);
            largest = std::max(largest, static_cast<int>(std::abs(std::round(r))));
            ++checked;
        }
    }
    // Keeps the test from passing on no evidence: 400 frames offer 800 samples less the skipped
    // ones, and a draw of size 9 or 10 must have turned up.
    EXPECT_GT(checked, 300);
    EXPECT_GE(largest, 9);
}

// The speed boost relaxes towards 1 by (1 - boost) x dt each frame, so it fades in the same game time at
// any frame rate.
TEST_F(LookTest, TheBoostFadesByTheFrameTime) {
    auto* motor = body->AddComponent<tg::CharacterMotor>();
    Step();
    ASSERT_EQ(look->motor.get(), motor);
    for (float dt : {1.0f / 60, 1.0f / 10, 1.0f / 4}) {
        // Set anew for each frame length, so no error carries over. For 1/4 s the result is 1.4 -
        // 0.1 = 1.3, for 1/10 s it is 1.36.
        motor->boostMults = 1.4f;
        Step(1, dt);
        EXPECT_NEAR(motor->boostMults, 1.4f - 0.4f * dt, 1e-5f) << "dt " << dt;
    }
}

// This body has no motor, so nothing drives the bob. The stored rest pose stays at 1.5 while the
// camera settles 0.3 above it, and the forced tilt of 20 degrees dies away.
TEST_F(LookTest, StillBodyLetsTheCameraSettleAboveItsRestPose) {
    look->CameraForceRotation({0, 0, 20});
    Step(300);
    EXPECT_EQ(look->localCameraPositionTemp, tg::Vector3(0, 1.5f, 0));
    EXPECT_NEAR(camera->transform()->localPosition().y, 1.8f, 1e-3f);
    EXPECT_NEAR(camera->transform()->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(look->localCameraRotationOffset.magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(tg::Quaternion::Angle(camera->transform()->localRotation(), tg::Quaternion::identity()), 0.0f,
                0.05f);
}

// The bob's speed is the body's whole velocity, so falling bobs the view just as walking does: a body that
// falls (no ground, capped fall speed) faster than 2 m/s sways the camera sideways, a slower one does not.
TEST_F(LookTest, AFallingBodyBobsTheCameraOnceItsSpeedPassesTwo) {
    struct Case {
        float fallSpeed;
        bool bobs;
    };
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        for (const Case& c : {Case{1.8f, false}, Case{4.0f, true}, Case{20.0f, true}}) {
            tg::GameObject* faller = Make("Faller");
            Make("FPSCamera", faller)->AddComponent<tg::Camera>();
            auto* motor = faller->AddComponent<tg::CharacterMotor>();
            motor->maxFallSpeed = c.fallSpeed;
            auto* bobbing = faller->AddComponent<FPSController>();
            Step(static_cast<int>(2.0f / dt), dt);  // reaches its fall speed
            ASSERT_NEAR(motor->velocity().magnitude(), c.fallSpeed, 1e-2f) << "dt " << dt;
            ASSERT_NEAR(motor->velocity().y, -c.fallSpeed, 1e-2f);
            // A bob swings through the middle, so one frame proves nothing; the widest sideways
            // offset over 3 s is what counts.
            float widest = 0.0f;
            for (int i = 0; i < static_cast<int>(3.0f / dt); ++i) {
                Step(1, dt);
                widest = std::max(widest, std::abs(bobbing->FPSCamera->transform()->localPosition().x));
            }
            if (c.bobs) {
                EXPECT_GT(widest, 0.05f) << "fall " << c.fallSpeed << " dt " << dt;
            }
            else EXPECT_LT(widest, 0.005f) << "fall " << c.fallSpeed << " dt " << dt;
            engine().Destroy(faller);
            Step();
        }
    }
}

TEST_F(LookTest, LookRotationGoesToFPSmainWhenSet) {
    tg::GameObject* head = Make("Head");
    look->FPSmain = head;
    look->mouseDirection = {1, 0};
    Step();
    look->mouseDirection = {0, 0};
    Step(40);
    EXPECT_EQ(body->transform()->localRotation(), tg::Quaternion::identity());
    EXPECT_NEAR(head->transform()->eulerAngles().y, 15.0f, 1e-2f);
}

// rotationDif is the turn of a single frame, 5 and then 10 / 3, while lastRotation is the angle
// reached, about 8.33.
TEST_F(LookTest, TurnTrackingRecordsTheCameraTurnOfTheLastFrame) {
    look->mouseDirection = {1, 0};
    Step();
    EXPECT_NEAR(look->rotationDif.y, 5.0f, 1e-3f);
    look->mouseDirection = {0, 0};
    Step();
    EXPECT_NEAR(look->rotationDif.y, 10.0f / 3, 1e-3f);
    EXPECT_NEAR(look->lastRotation.y, 5.0f + 10.0f / 3, 1e-3f);
}

// The argument is the enabled state given to the camera: false hides the gun, true shows it.
TEST_F(LookTest, HideGunSwitchesTheWeaponCamera) {
    look->HideGun(false);
    EXPECT_FALSE(gunView->enabled);
    look->HideGun(true);
    EXPECT_TRUE(gunView->enabled);
    look->GunView = nullptr;
    look->HideGun(false);  // no weapon camera: nothing happens
    EXPECT_TRUE(gunView->enabled);
}

// Starting at 40 degrees makes a fall back to the identity rotation show. One frame after the stun
// the tilt is 10 x 0.95 = 9.5, and 200 more leave about 0.0003.
TEST_F(LookTest, MouseLookingHoldsItsStartOrientationTiltedByRecoil) {
    tg::GameObject* prop = Make("Prop");
    const tg::Quaternion start = tg::Quaternion::Euler(0, 40, 0);
    prop->transform()->SetLocalRotation(start);
    auto* ml = prop->AddComponent<MouseLooking>();
    ml->sensitivityX = 100;  // tuning it never uses
    Step(5);
    EXPECT_EQ(prop->transform()->localRotation(), start);
    ml->Stun(10);
    Step();
    const tg::Vector3 f = prop->transform()->forward();
    EXPECT_NEAR(std::asin(f.y) * tg::Mathf::Rad2Deg, 9.5f, 1e-3f);
    Step(200);
    EXPECT_LT(tg::Quaternion::Angle(prop->transform()->localRotation(), start), 1e-2f);
}

// One turn at most is added or taken off before the limits apply. -800 becomes -440 and is clamped
// to -360, where full wrapping would give -80; 370 becomes 10 and so passes limits of -60 and 60.
TEST(ClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {-400, -360, 360, -40}, {400, -360, 360, 40}, {-800, -360, 360, -360},
        {90, -60, 60, 60},      {-90, -60, 60, -60}, {30, -60, 60, 30},
        {370, -60, 60, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

}  // namespace
}  // namespace game
