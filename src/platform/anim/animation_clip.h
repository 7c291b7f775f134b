#pragma once
// An animation clip: keyframed local position, rotation (Euler degrees) and scale of named children of the
// object that plays it. Loaded from JSON (asset kind "clip", see docs/anim.md) and shared read-only by every
// player that holds it. Times in seconds of clip time, positions in metres, angles in degrees.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tg {

// How time beyond the clip's end is treated. Default defers to the clip, then to the player, then Once.
enum class WrapMode : int { Default, Once, Loop, PingPong, ClampForever };

// Linear keys interpolate straight; Smooth keys ease through their neighbours (cubic Hermite, flat at the
// first and last key and at turning points, never overshooting a key); Step holds each key until the next.
enum class KeyInterpolation : int { Linear, Smooth, Step };

struct Keyframe {
    float time = 0.0f;
    Vector3 value;
};

struct Curve {
    std::vector<Keyframe> keys;  // sorted by time, at least one when the curve is in use
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    bool empty() const { return keys.empty(); }
    // Value at clip time t; held at the first / last key outside the keys' range.
    Vector3 Evaluate(float t) const;
};

// The curves of one animated child. `path` is relative to the player's object: "" is the object itself,
// "Bolt" a direct child, "Body/LegFL" a deeper one.
struct ChildCurves {
    std::string path;
    Curve position;  // local position
    Curve rotation;  // local Euler angles, interpolated per axis, so a key may turn more than 180 degrees
    Curve scale;     // local scale
};

struct AnimationClip {
    std::string name;    // the state name a player gives it
    float length = 0.0f; // seconds; at least the last key's time
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ChildCurves> children;
};

}  // namespace tg
