// The quadruped's clips, sampled from curves: the gaits the locomotion blender picks by speed (walk, trot,
// run, the roamer's faster "Run"), idle and graze with breathing, ear flicks and a swinging tail, the
// charger's attack, and death (falling on its side and staying down). Angles in degrees; positive x turns a
// leg's foot back and the head down. The body's rest is at y = 1 (the templates' Body).
#include <cmath>
#include <functional>

#include "animal.h"

namespace modelgen {
namespace {

// Turns functions of time into keyframe tracks and appends eight clips to a model. Keys, Swing and
// Flicks return curves; ClipMaker samples one curve per node and channel at even steps, and Done
// hands the clip over. Gait makes the four moving clips from one recipe, and Breathe adds a scale
// track to the two resting ones. Tracks name their nodes by Joint number, so they fit only a model
// whose nodes stand in that order. A looping clip has to end on the pose it began with, or it
// jumps.
constexpr float kPi = 3.14159265f;

using Curve3 = std::function<Vector3(float t)>;

struct Key {
    float t;
    Vector3 v;
};

// Eases between keys (smoothstep), flat at each key.
Curve3 Keys(std::vector<Key> keys) {
    // The list needs at least one key, in rising time order. Times outside it hold the first or
    // last value.
    return [keys](float t) {
        if (t <= keys.front().t) return keys.front().v;
        for (size_t i = 0; i + 1 < keys.size(); ++i)
            if (t <= keys[i + 1].t) {
                // Segment i is reached only when t is past its start, so the divisor stays above
                // zero even if two keys share a time. In the attack's first neck segment, t =
                // 0.125 of 0.25 gives u = 0.5 and a pitch of 17.5 degrees.
                float u = (t - keys[i].t) / (keys[i + 1].t - keys[i].t);
                u = u * u * (3 - 2 * u);
                return keys[i].v + (keys[i + 1].v - keys[i].v) * u;
            }
        return keys.back().v;
    };
}

// The phase is a share of the period, not an angle: 0.25 starts at the peak. The curve closes in a
// loop when the clip lasts a whole number of periods.
Curve3 Swing(Vector3 centre, Vector3 amplitude, float period, float phase = 0.0f) {
    return [=](float t) { return centre + amplitude * std::sin(2 * kPi * (t / period + phase)); };
}

// An ear's flick: a quick turn out and back around `at` seconds, over a resting tilt.
Curve3 Flicks(std::vector<float> at, float side) {
    return [at, side](float t) {
        float z = 0;
        for (float a : at) {
            float d = (t - a) / 0.12f;
            // Each flick is a bell curve: 28 degrees at its moment, about 10 at 0.12 s either
            // side. Idle and graze keep their flicks at least 0.6 s from the clip's ends, where
            // the bell has faded out, so the loop shows no seam.
            z += 28.0f * std::exp(-d * d);
        }
        return Vector3{-6.0f - z * 0.3f, 0, side * z};
    };
}

class ClipMaker {
public:
    // Keys stand at least length / 64 apart, which caps a track at 65: idle asks for 12 a second,
    // but 6 / 64 = 0.094 s wins over 0.083 s.
    ClipMaker(std::string name, float length, std::string wrap, float keysPerSecond)
        : length_(length), step_(std::max(1.0f / keysPerSecond, length / 64.0f)) {
        clip_.name = std::move(name);
        clip_.wrapMode = std::move(wrap);
    }
    ClipMaker& Rotate(int node, Curve3 euler) { return Add(node, Channel::Rotation, std::move(euler)); }
    // Positions include the node's rest, which is why the kBody curves are built on kBodyRest.
    ClipMaker& Move(int node, Curve3 pos) { return Add(node, Channel::Translation, std::move(pos)); }
    ClipMaker& Scale(int node, Curve3 s) { return Add(node, Channel::Scale, std::move(s)); }
    // Moves the clip out, so this is the last call on a maker.
    Clip Done() { return std::move(clip_); }

private:
    ClipMaker& Add(int node, Channel channel, Curve3 f) {
        Track track;
        track.node = node;
        track.channel = channel;
        const int n = std::max(2, int(std::lround(length_ / step_)) + 1);
        for (int i = 0; i < n; ++i) {
            // Dividing by n - 1 puts the last key on the clip's end. A 1 s walk at 30 keys a
            // second gets 31 keys.
            float t = length_ * float(i) / float(n - 1);
            track.times.push_back(t);
            Vector3 v = f(t);
            if (channel == Channel::Rotation) track.rotations.push_back(Quaternion::Euler(v));
            else track.values.push_back(v);
        }
        clip_.tracks.push_back(std::move(track));
        return *this;
    }
    Clip clip_;
    float length_, step_;
};

// Has to equal the body position in RestFrame, or the trunk would shift as soon as a clip plays.
const Vector3 kBodyRest{0, 1.0f, 0};

// Breathing: the chest swells a little, in and out, `breaths` times over the clip.
ClipMaker& Breathe(ClipMaker& c, float length, int breaths) {
    float period = length / float(breaths);
    return c.Scale(kBody, [period](float t) {
        float s = std::sin(2 * kPi * t / period);
        return Vector3{1 + 0.025f * s, 1 + 0.03f * s, 1};
    });
}

// A gait: diagonal pairs (walk, trot) or front and back pairs a little apart (gallop).
ClipMaker Gait(std::string name, float length, float swing, bool gallop, float bob, float pitch, Vector3 neck,
               Vector3 tail) {
    ClipMaker c(std::move(name), length, "Loop", 30);
    // In a walk or trot FL and BR share phase 0, FR and BL phase 0.5. In a gallop each right leg
    // is 0.12 of a cycle off its left one, and the negative backSign swings the hind pair against
    // the front pair.
    float p2 = gallop ? 0.12f : 0.5f;
    float backSign = gallop ? -1.0f : 1.0f;
    // The body bobs twice a cycle in a walk or trot, once in a gallop; the walk's 0.02 takes y
    // from 0.99 to 1.03. In neck, x is the mean pitch and y its swing; tail adds a roll swing in
    // z.
    c.Rotate(kLegFL, Swing({}, {swing, 0, 0}, length, 0))
        .Rotate(kLegFR, Swing({}, {swing, 0, 0}, length, p2))
        .Rotate(kLegBL, Swing({}, {backSign * swing, 0, 0}, length, gallop ? 0 : 0.5f))
        .Rotate(kLegBR, Swing({}, {backSign * swing, 0, 0}, length, gallop ? p2 : 0))
        .Move(kBody, Swing(kBodyRest + Vector3{0, bob * 0.5f, 0}, {0, bob, 0}, length * (gallop ? 1.0f : 0.5f)))
        .Rotate(kBody, Swing({}, {pitch, 0, 0}, length))
        .Rotate(kNeck, Swing({neck.x, 0, 0}, {neck.y, 0, 0}, length, 0.25f))
        .Rotate(kTail, Swing({tail.x, 0, 0}, {tail.y, 0, tail.z}, length))
        .Rotate(kEarL, [](float) { return Vector3{-18, 0, -10}; })
        .Rotate(kEarR, [](float) { return Vector3{-18, 0, 10}; });
    return c;
}

}  // namespace

void AddAnimalClips(Model& m) {
    {
        ClipMaker c("idle", 6.0f, "Loop", 12);
        c.Rotate(kNeck, Keys({{0, {0, 0, 0}}, {1.0f, {0, 0, 0}}, {1.6f, {-12, 18, 0}}, {3.2f, {-10, 24, 0}},
                              {3.8f, {0, 0, 0}}, {5.0f, {4, -15, 0}}, {6.0f, {0, 0, 0}}}))
            .Rotate(kTail, Swing({6, 0, 0}, {0, 12, 10}, 3.0f))
            .Rotate(kEarL, Flicks({1.2f, 1.45f, 4.6f}, -1))
            .Rotate(kEarR, Flicks({2.9f, 5.3f}, 1))
            .Move(kBody, Swing(kBodyRest + Vector3{0, 0.004f, 0}, {0, 0.004f, 0}, 2.0f));
        // Three breaths in 6 s give a 2 s period, the same as the body's rise above, so both move
        // together.
        Breathe(c, 6.0f, 3);
        m.clips.push_back(c.Done());
    }
    {
        ClipMaker c("graze", 5.0f, "Loop", 12);
        c.Rotate(kNeck, [](float t) { return Vector3{65 + 3 * std::sin(2 * kPi * t / 1.0f), 4 * std::sin(2 * kPi * t / 2.0f), 0}; })
            .Rotate(kHead, Swing({-10, 0, 0}, {4, 0, 0}, 1.0f))
            .Rotate(kTail, Swing({4, 0, 0}, {0, 14, 12}, 2.5f))
            .Rotate(kEarL, Flicks({0.8f, 3.4f}, -1))
            .Rotate(kEarR, Flicks({2.1f, 4.4f}, 1))
            .Move(kBody, Swing(kBodyRest - Vector3{0, 0.01f, 0}, {0, 0.004f, 0}, 2.5f));
        Breathe(c, 5.0f, 2);
        m.clips.push_back(c.Done());
    }
    m.clips.push_back(Gait("walk", 1.0f, 22, false, 0.02f, 1.5f, {7, 3, 0}, {8, 6, 0}).Done());
    m.clips.push_back(Gait("trot", 0.7f, 30, false, 0.035f, 2.0f, {8, 2, 0}, {-10, 6, 0}).Done());
    m.clips.push_back(Gait("run", 0.6f, 42, true, 0.03f, 5.0f, {2, 7, 0}, {-38, 8, 0}).Done());
    m.clips.push_back(Gait("Run", 0.5f, 45, true, 0.035f, 6.0f, {0, 8, 0}, {-48, 8, 0}).Done());
    {
        ClipMaker c("attack", 0.8f, "Once", 30);
        // The head dips for 0.25 s, then is thrown up by 0.45 s as the body lunges 0.3 forward;
        // the keyed tracks are back at rest by 0.8 s.
        c.Rotate(kNeck, Keys({{0, {}}, {0.25f, {35, 0, 0}}, {0.45f, {-25, 0, 0}}, {0.8f, {}}}))
            .Move(kBody, Keys({{0, kBodyRest}, {0.25f, {0, 0.95f, -0.1f}}, {0.45f, {0, 1.05f, 0.3f}}, {0.8f, kBodyRest}}))
            .Rotate(kLegFL, Keys({{0, {}}, {0.3f, {-35, 0, 0}}, {0.5f, {10, 0, 0}}, {0.8f, {}}}))
            .Rotate(kLegFR, Keys({{0, {}}, {0.3f, {-35, 0, 0}}, {0.5f, {10, 0, 0}}, {0.8f, {}}}))
            .Rotate(kEarL, [](float) { return Vector3{-35, 0, -10}; })
            .Rotate(kEarR, [](float) { return Vector3{-35, 0, 10}; });
        m.clips.push_back(c.Done());
    }
    {
        ClipMaker c("death", 1.2f, "ClampForever", 30);
        // Turning the root takes the whole animal over, since the other joints descend from it.
        // Tracks that end at 1.0 s hold their value while the roll settles from 88 to 85 degrees.
        c.Rotate(kRoot, Keys({{0, {}}, {0.3f, {0, 0, 10}}, {1.0f, {0, 0, 88}}, {1.2f, {0, 0, 85}}}))
            .Move(kRoot, Keys({{0, {}}, {0.3f, {0, 0.05f, 0}}, {1.0f, {0.3f, -0.45f, 0}}, {1.2f, {0.3f, -0.45f, 0}}}))
            .Rotate(kNeck, Keys({{0, {}}, {0.8f, {30, 0, 0}}, {1.2f, {20, 0, 0}}}))
            .Rotate(kLegFL, Keys({{0, {}}, {1.0f, {-30, 0, 0}}}))
            .Rotate(kLegBL, Keys({{0, {}}, {1.0f, {25, 0, 0}}}))
            .Rotate(kEarL, Keys({{0, {}}, {1.0f, {-40, 0, 0}}}))
            .Rotate(kEarR, Keys({{0, {}}, {1.0f, {-40, 0, 0}}}))
            .Rotate(kTail, Keys({{0, {}}, {1.0f, {40, 0, 0}}}));
        m.clips.push_back(c.Done());
    }
}

}  // namespace modelgen
