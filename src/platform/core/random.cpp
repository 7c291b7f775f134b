/*
 * Expands one 64-bit seed into four state words and derives every number, vector and rotation from
 * that state. Floats, vectors and rotations all go through value(), so an added or reordered call
 * shifts the later results for a seed.
 */
#include "platform/core/random.h"

namespace tg {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // Each call advances `seed`, so the four words differ and cannot all be zero, a state that
    // would yield only zeros.
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: fast, good quality, and the same sequence on every machine.
uint64_t Random::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widening first avoids int overflow. Range(3, 7) has span 4 and returns 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both ends are reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
    // Redraws from the enclosing cube until a point falls inside the ball, which keeps the density
    // even but makes the number of draws vary.
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Points almost at the centre are redrawn because their length is too small to normalize
        // reliably.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace tg
