/*
 * Checks how a RigidBody answers forces, gravity, drag, freezes and direct moves of its transform.
 * Expected values are worked out by hand from mass, step length and shape sizes, and compared
 * after a known number of frames. Tests that need an undisturbed velocity switch gravity off.
 * Those that loop over cases destroy the object and run a frame before the next case, so bodies do
 * not meet.
 */
#include "physics_fixture.h"
#include "platform/core/game_object.h"

namespace tg {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, ContinuousForceForOneStepChangesVelocityByForceTimesStepOverMass) {
    struct Case {
        float mass, dt;
        Vector3 force;
    };
    for (Case c : {Case{1, 0.02f, {10, 0, 0}}, Case{4, 0.02f, {0, 0, 3000}}, Case{2.5f, 0.005f, {-7, 3, 1}}}) {
        GameObject* o = Make("body", {0, 50, 0});
        auto* rb = o->AddComponent<RigidBody>();
        rb->mass = c.mass;
        rb->useGravity = false;
        // The physics step is set to the frame length, so one frame is one step; with a longer
        // step, a 0.005 s frame could pass without any.
        engine->time().fixedDeltaTime = c.dt;
        Frames(1, c.dt);  // settle into the world
        rb->AddForce(c.force);
        Frames(1, c.dt);
        // For example 3000 N on 4 kg for 0.02 s gives 15 m/s along z.
        Vector3 expected = c.force * (c.dt / c.mass);
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f) << c.mass;
        EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f) << c.mass;
        EXPECT_NEAR(rb->velocity().z, expected.z, 1e-3f) << c.mass;
        Frames(1, c.dt);  // the force lasted one step only
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
        engine->Destroy(o);
        Frames(1, c.dt);
    }
}

TEST_F(RigidBodyTest, ImpulseAndVelocityChangeActAtOnce) {
    auto* rb = Make("body", {0, 50, 0})->AddComponent<RigidBody>();
    rb->mass = 2;
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    // No frame has run yet, so the impulse must already show: 4 / 2 kg = 2 m/s.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    // Mass plays no part in this mode: the full 3 m/s arrives in spite of the 2 kg.
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-5f);
}

TEST_F(RigidBodyTest, FallsUnderGravityAndLandsOnABox) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Make("crate", {0, 5, 0});
    crate->AddComponent<BoxCollider>();
    auto* rb = crate->AddComponent<RigidBody>();
    Frames(10);
    // Free fall for 0.2 s: about g t² / 2 down and g t of speed.
    EXPECT_NEAR(crate->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.2f, 0.05f);
    Frames(150);
    // The floor's top is at 0, so the crate's centre rests half its height above it.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, WithoutGravityABodyKeepsItsPlace) {
    GameObject* o = Make("b", {1, 2, 3});
    o->AddComponent<RigidBody>()->useGravity = false;
    Frames(20);
    // Compared exactly: a resting body must not pick up even rounding drift from being stepped.
    EXPECT_EQ(o->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(RigidBodyTest, FreezesHoldUnderForcesAndTorques) {
    struct Case {
        int constraints;
        bool moveX, moveY, moveZ, spins;
    };
    const Case cases[] = {
        {FreezeAll, false, false, false, false},
        {FreezePosition, false, false, false, true},
        {FreezeRotation, true, true, true, false},
        {FreezePositionY | FreezeRotation, true, false, true, false},
        {FreezePositionX | FreezePositionZ, false, true, false, true},
    };
    for (const Case& c : cases) {
        GameObject* o = Make("b", {0, 10, 0});
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<RigidBody>();
        rb->constraints = c.constraints;
        Quaternion r0 = o->transform()->rotation();
        for (int i = 0; i < 10; ++i) {
            // Applied anew before each frame, since a continuous force lasts for one step only.
            rb->AddForce({50, 50, 50});
            rb->AddTorque({5, 5, 5});
            Frames(1);
        }
        Vector3 p = o->transform()->position();
        // Exact comparisons on purpose: a frozen axis must keep its starting value to the last
        // bit, while a free one only has to differ.
        EXPECT_EQ(p.x != 0.0f, c.moveX) << c.constraints;
        EXPECT_EQ(p.y != 10.0f, c.moveY) << c.constraints;
        EXPECT_EQ(p.z != 0.0f, c.moveZ) << c.constraints;
        EXPECT_EQ(o->transform()->rotation() != r0, c.spins) << c.constraints;
        engine->Destroy(o);
        Frames(1);
    }
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject* paddle = Make("paddle", {0, 0, 0});
    paddle->AddComponent<BoxCollider>()->size = {1, 1, 1};
    paddle->AddComponent<RigidBody>()->isKinematic = true;
    GameObject* ball = Make("ball", {0, 0, 2});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<RigidBody>()->useGravity = false;
    for (int i = 0; i < 40; ++i) {
        // Moves 0.1 m per 0.02 s frame, so the paddle sweeps towards the ball at 5 m/s; the last
        // position is 39 * 0.1 = 3.9.
        paddle->transform()->SetPosition({0, 0, i * 0.1f});
        Frames(1);
    }
    EXPECT_NEAR(paddle->transform()->position().z, 3.9f, 1e-5f);
    // Half the paddle's depth plus the ball's radius is the least gap between centres, with 5 cm
    // allowed for overlap.
    EXPECT_GT(ball->transform()->position().z, 3.9f + 0.5f + 0.5f - 0.05f);  // ahead of the paddle, not inside
}

TEST_F(RigidBodyTest, ATeleportedDynamicBodyStartsFromItsNewPlace) {
    GameObject* o = Make("b", {0, 0, 0});
    auto* rb = o->AddComponent<RigidBody>();
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    Frames(1);
    o->transform()->SetPosition({100, 0, 0});
    Frames(1);
    // The velocity survives the move: 100 plus one step of 1 m/s * 0.02 s. A body that kept its
    // old place would be near 0.04.
    EXPECT_NEAR(o->transform()->position().x, 100.02f, 1e-4f);
}

TEST_F(RigidBodyTest, DragSlowsABody) {
    auto* rb = Make("b", {0, 0, 0})->AddComponent<RigidBody>();
    rb->useGravity = false;
    rb->drag = 5;
    rb->SetVelocity({10, 0, 0});
    Frames(1);
    // Drag divides the speed by 1 + drag * step: 10 / 1.1 = 9.09. Multiplying by 1 - drag * step
    // would give 9.0 and fail this tolerance.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 5 * 0.02f), 1e-3f);
}

}  // namespace
}  // namespace tg
