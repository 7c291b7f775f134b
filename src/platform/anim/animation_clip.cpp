#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace tg {
namespace {

// Tangent at key i from its neighbours; flat at the ends so a Smooth curve eases in and out.
Vector3 Tangent(const std::vector<Keyframe>& k, size_t i) {
    if (i == 0 || i + 1 >= k.size()) return Vector3::zero();
    float span = k[i + 1].time - k[i - 1].time;
    return span > 0.0f ? (k[i + 1].value - k[i - 1].value) / span : Vector3::zero();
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
