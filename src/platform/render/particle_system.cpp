/*
 * Simulates particles on the CPU and keeps them in one vector. Awake may call Play, which bursts
 * through Emit; after that Update passes each frame's delta time to Simulate, which ages, moves
 * and recolours the particles, drops the expired ones and calls Emit again for continuous
 * emission. Emit draws its random directions from Next01, whose generator state belongs to the
 * instance.
 */
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/instances.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

ParticleSystem::ParticleSystem() { Instances<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { Instances<ParticleSystem>::Remove(this); }

void ParticleSystem::fields(Fields& f) {
    f("burstCount", burstCount);
    f("emitOnAwake", emitOnAwake);
    f("emissionRate", emissionRate);
    f("startSpeed", startSpeed);
    f("startVelocity", startVelocity);
    f("spread", spread);
    f("gravityModifier", gravityModifier);
    f("startLifetime", startLifetime);
    f("startSize", startSize);
    f("startColor", startColor);
    f("endColor", endColor);
    f("maxParticles", maxParticles);
    f("texture", texture);
}

void ParticleSystem::Awake() {
    if (emitOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time().deltaTime); }

// Xorshift step; the nonzero seed matters because a zero state would stay zero forever. The low 24
// bits convert to float exactly, and both 0 and 1 can come out.
float ParticleSystem::Next01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleSystem::Play() {
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    const Quaternion rot = transform()->rotation();
    // Spread 0 gives 1, so every direction is forward; 180 gives -1, the whole sphere.
    const float cosMax = Mathf::Cos(Mathf::Clamp(spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around forward.
        float z = 1.0f - Next01() * (1.0f - cosMax);
        float a = Next01() * 2.0f * Mathf::PI;
        float r = Mathf::Sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir = rot * Vector3(r * Mathf::Cos(a), r * Mathf::Sin(a), z);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed + startVelocity;
        // The floor keeps the age / lifetime division in Simulate finite.
        p.lifetime = std::max(1e-3f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 g{0.0f, -9.81f * gravityModifier, 0.0f};
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.color = Color::Lerp(startColor, endColor, p.age / p.lifetime);
    }
    // Runs before emission, so expired particles free their places under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && emissionRate > 0.0f) {
        // Carries fractions between steps: at 30 per second and dt 0.05 the debt is 1.5, so one is
        // emitted and 0.5 stays; the next step reaches 2.
        emitDebt_ += emissionRate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
}

}  // namespace tg
