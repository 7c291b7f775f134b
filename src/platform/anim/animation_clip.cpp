#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

// Tangent at key i from its neighbours, per axis; flat at the ends and wherever the curve turns or holds,
// and limited so a Smooth curve never overshoots its keys (a bolt that rests must not wobble past home).
float AxisTangent(float v0, float v1, float v2, float dt0, float dt1) {
    float d0 = (v1 - v0) / dt0, d1 = (v2 - v1) / dt1;
    if (d0 * d1 <= 0.0f) return 0.0f;
    float m = (v2 - v0) / (dt0 + dt1);
    float limit = 3.0f * std::min(std::fabs(d0), std::fabs(d1));
    return std::fabs(m) > limit ? (m > 0 ? limit : -limit) : m;
}

Vector3 Tangent(const std::vector<Keyframe>& k, size_t i) {
    if (i == 0 || i + 1 >= k.size()) return Vector3::zero();
    float dt0 = k[i].time - k[i - 1].time, dt1 = k[i + 1].time - k[i].time;
    if (dt0 <= 0.0f || dt1 <= 0.0f) return Vector3::zero();
    const Vector3 &a = k[i - 1].value, &b = k[i].value, &c = k[i + 1].value;
    return {AxisTangent(a.x, b.x, c.x, dt0, dt1), AxisTangent(a.y, b.y, c.y, dt0, dt1),
            AxisTangent(a.z, b.z, c.z, dt0, dt1)};
}

}  // namespace

Vector3 Curve::Evaluate(float t) const {
    if (keys.empty()) return Vector3::zero();
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    size_t i1 = static_cast<size_t>(hi - keys.begin());
    size_t i0 = i1 - 1;
    const Keyframe& a = keys[i0];
    const Keyframe& b = keys[i1];
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float u = (t - a.time) / span;
    switch (interpolation) {
        case KeyInterpolation::Step: return a.value;
        case KeyInterpolation::Linear: return Vector3::LerpUnclamped(a.value, b.value, u);
        case KeyInterpolation::Smooth: {
            float u2 = u * u, u3 = u2 * u;
            float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
            return a.value * h00 + Tangent(keys, i0) * (h10 * span) + b.value * h01 +
                   Tangent(keys, i1) * (h11 * span);
        }
    }
    return a.value;
}

}  // namespace tg
