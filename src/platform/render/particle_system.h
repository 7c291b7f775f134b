#pragma once
// ParticleSystem: camera-facing billboards simulated in world space on game time (so it pauses at time
// scale 0 and runs in headless runs, where tests read the particles). Each particle starts at the object's
// position with startSpeed along a random direction within `spread` degrees of the object's forward, plus
// startVelocity (world), falls with gravityModifier x 9.81 m/s^2, lives startLifetime seconds and fades
// from startColor towards endColor (alpha 0 by default) over its life.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"

namespace tg {

struct Particle {
    Vector3 position, velocity;
    float age = 0.0f, lifetime = 1.0f, size = 0.1f;
    Color color = Color::white();  // current colour
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    int burstCount = 10;           // emitted at once by Play (and on awake when emitOnAwake)
    bool emitOnAwake = true;
    float emissionRate = 0.0f;     // particles per second while playing (0: bursts only)
    float startSpeed = 2.0f;       // metres per second
    Vector3 startVelocity;         // added to every particle, world space, m/s
    float spread = 30.0f;          // degrees from forward
    float gravityModifier = 0.0f;
    float startLifetime = 1.0f;    // seconds
    float startSize = 0.1f;        // metres
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    int maxParticles = 1000;
    Asset<Texture> texture;        // none: a soft round dot

    void fields(Fields& f) override;
    void Awake() override;
    void Update() override;

    // Adds `count` particles now.
    void Emit(int count);
    // Bursts and starts continuous emission; Stop ends emission and lets live particles finish.
    void Play();
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return !particles_.empty() || (playing_ && emissionRate > 0.0f); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by `dt` seconds (the per-frame call does this with the frame's game time).
    void Simulate(float dt);

private:
    float Next01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.0f;
    uint32_t rng_ = 0x9e3779b9u;  // own generator, so effects never shift the game's random sequence
};

}  // namespace tg
