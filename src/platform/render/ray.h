#pragma once
// A ray: origin and unit direction, world space, metres.
#include "platform/core/math.h"

namespace tg {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tg
