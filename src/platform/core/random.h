#pragma once
// One seedable generator per engine. Int ranges are [min, max) (min when max <= min);
// float ranges are [min, max] inclusive.
#include <cstdint>

#include "platform/core/math.h"

namespace tg {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    int Range(int min, int max);
    float Range(float min, float max);
    float value();  // [0, 1]
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    Quaternion rotation();

private:
    uint64_t NextU64();
    uint64_t s_[4]{};
};

}  // namespace tg
