/*
 * Drives a CharacterMotor over box floors and checks where it ends up when it lands, walks, meets
 * a wall or jumps. Tests set the motor's input fields, let frames pass, then read its position,
 * velocity and grounded state. The floors have their top at y = 0, so a standing motor has its
 * centre at y = 1.
 */
#include "physics_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_motor.h"

namespace tg {
namespace {

class CharacterMotorTest : public PhysicsFixture {
protected:
    CharacterMotor* Walker(Vector3 pos) {
        auto* m = Make("Player", pos)->AddComponent<CharacterMotor>();
        return m;
    }
};

TEST_F(CharacterMotorTest, FallsAndStandsOnTheGround) {
    Box("ground", {0, -0.5f, 0}, {50, 1, 50});
    CharacterMotor* m = Walker({0, 3, 0});
    Frames(10);
    EXPECT_FALSE(m->grounded());
    EXPECT_LT(m->velocity().y, 0.0f);
    Frames(100);
    EXPECT_TRUE(m->grounded());
    // The capsule (2 m, centred on the object) rests on the ground's top.
    EXPECT_NEAR(m->transform()->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(m->velocity().magnitude(), 0.0f, 0.01f);
    float y = m->transform()->position().y;
    Frames(50);
    EXPECT_NEAR(m->transform()->position().y, y, 1e-3f);  // no creeping into the ground
}

TEST_F(CharacterMotorTest, BoostMultsScalesTheTopSpeed) {
    Box("ground", {0, -0.5f, 0}, {500, 1, 500});
    for (float boost : {1.0f, 2.0f, 0.5f}) {
        // Starts 5 cm above the standing height, so the capsule does not begin inside the floor.
        CharacterMotor* m = Walker({0, 1.05f, 0});
        m->boostMults = boost;
        m->inputMoveDirection = {0, 0, 1};
        Frames(60);
        EXPECT_NEAR(m->velocity().z, m->maxForwardSpeed * boost, 0.05f) << boost;
        EXPECT_NEAR(m->velocity().y, 0.0f, 0.05f);
        EXPECT_TRUE(m->grounded());
        // The next walker starts at the same spot, so this one must be gone first; the extra frame
        // lets the removal take effect.
        engine->Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterMotorTest, WallsStopIt) {
    Box("ground", {0, -0.5f, 0}, {50, 1, 50});
    Box("wall", {0, 1, 5}, {10, 4, 1});
    CharacterMotor* m = Walker({0, 1.05f, 0});
    m->inputMoveDirection = {0, 0, 1};
    Frames(150);
    // Wall centre, less half its thickness, less the capsule's radius: 4.0.
    EXPECT_NEAR(m->transform()->position().z, 5 - 0.5f - 0.5f, 0.05f);
    EXPECT_NEAR(m->velocity().z, 0.0f, 0.05f);
}

TEST_F(CharacterMotorTest, JumpsWhenGrounded) {
    Box("ground", {0, -0.5f, 0}, {50, 1, 50});
    CharacterMotor* m = Walker({0, 1.05f, 0});
    Frames(10);
    m->inputJump = true;
    float top = 0;
    for (int i = 0; i < 30; ++i) {
        // Single frames, so the peak is sampled on the way.
        Frames(1);
        top = std::max(top, m->transform()->position().y);
    }
    EXPECT_NEAR(top - 1.0f, m->jumpHeight, 0.1f);
}

}  // namespace
}  // namespace tg
