/*
 * Checks how many particles live, how they move and how they fade. Make builds an object with a
 * particle system inside a real engine; tests then either step that engine at 60 frames a second
 * or call Simulate directly for exact time steps. Every test gets a fresh fixture, so a changed
 * time scale does not carry over.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

namespace tg {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make(int burst, float lifetime, bool onAwake = true) {
        GameObject* o = engine.CreateGameObject("fx");
        o->transform()->SetPosition({0, 10, 0});
        engine.BeginConstruction();  // fields first, then Awake, as a scene load does
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->burstCount = burst;
        ps->startLifetime = lifetime;
        ps->emitOnAwake = onAwake;
        engine.EndConstruction();
        return ps;
    }
    void Run(float seconds) {
        // The added half rounds to the nearest frame; a bare cast would lose one whenever the
        // product fell just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(1.0f / 60);
    }
    Engine engine;
};

TEST_F(ParticleTest, BurstOnAwakeLivesItsLifetimeOnGameTime) {
    ParticleSystem* ps = Make(12, 0.5f);
    EXPECT_EQ(ps->particleCount(), 12);
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 12);
    engine.time().timeScale = 0;
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 12);  // paused with the game
    engine.time().timeScale = 1;
    // Game time is now 0.6 s, past the 0.5 s lifetime. The paused second in between must not have
    // counted.
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ParticlesFlyWithinTheSpreadAndFallWithGravity) {
    ParticleSystem* ps = Make(0, 5.0f, false);
    ps->spread = 20;
    ps->startSpeed = 4;
    ps->gravityModifier = 1;
    ps->Emit(50);
    ps->Simulate(0.01f);
    for (auto& p : ps->particles()) {
        // Forward is +z; every start direction lies within 20 degrees of it.
        EXPECT_LE(Vector3::Angle(p.velocity, {0, 0, 1}), 20.5f);
    }
    // The 5 s lifetime keeps the batch alive through this step. With gravity near 9.8, even the
    // steepest start, 4 * sin(20 degrees) = 1.4 upwards, ends about 3.5 below the starting height
    // of 10.
    ps->Simulate(1.0f);
    for (auto& p : ps->particles()) EXPECT_LT(p.position.y, 10.0f - 3.0f);
}

TEST_F(ParticleTest, FadesOverLifeAndHonoursTheCap) {
    ParticleSystem* ps = Make(0, 1.0f, false);
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 0, 0, 0};
    ps->maxParticles = 5;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 5);
    // Three quarters of the 1 s life has passed, so alpha has gone from 1 to 0.25.
    ps->Simulate(0.75f);
    EXPECT_NEAR(ps->particles()[0].color.a, 0.25f, 1e-4f);
}

TEST_F(ParticleTest, EmissionRateKeepsAStreamGoingUntilStopped) {
    ParticleSystem* ps = Make(0, 0.5f, false);
    ps->emissionRate = 100;
    ps->Play();
    Run(1.0f);
    // Births and deaths balance at rate times lifetime, 100 * 0.5 = 50; the slack covers emission
    // in whole frames.
    EXPECT_NEAR(ps->particleCount(), 50, 3);
    ps->Stop();
    // Stopping ends emission only; the particles already out live on until their time is up.
    EXPECT_TRUE(ps->IsAlive());
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace tg
