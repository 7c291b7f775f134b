#include "arms.h"

#include <algorithm>
#include <cmath>

#include "builder.h"

namespace modelgen {

const Vector3 kShoulderL{-0.36f, -0.34f, -0.5f}, kShoulderR{0.17f, -0.32f, -0.6f};
const Vector3 kHandL{0, -0.05f, 0.25f}, kHandR{0.01f, -0.045f, -0.045f};

namespace {

enum SkinJoint { jShoulderL, jShoulderR, jHandL, jHandR };

constexpr Color kGlove{0.46f, 0.34f, 0.22f, 1}, kGloveDark{0.36f, 0.26f, 0.17f, 1};
constexpr Color kSleeve{0.27f, 0.31f, 0.20f, 1}, kCuff{0.20f, 0.22f, 0.15f, 1};

using Q = Quaternion;

// A sleeve from the wrist back to the shoulder, bowed out at the elbow; its rings pass from the hand's
// joint to the shoulder's along the way.
void Sleeve(Builder& b, Vector3 wrist, Vector3 shoulder, Vector3 elbowOut, int hand, int shoulderJoint) {
    const float ts[] = {0.0f, 0.07f, 0.3f, 0.55f, 0.8f, 1.0f};
    const float radius[] = {0.027f, 0.04f, 0.045f, 0.05f, 0.055f, 0.06f};
    auto at = [&](float t) { return Vector3::LerpUnclamped(wrist, shoulder, t) + elbowOut * std::sin(3.1415926f * t); };
    std::vector<Ring> rings;
    for (int k = 0; k < 6; ++k) {
        const float t = ts[k];
        const float s = std::clamp((t - 0.1f) / 0.8f, 0.0f, 1.0f);
        const Bind bind{hand, shoulderJoint, s * s * (3 - 2 * s)};
        const Vector3 dir = at(std::min(1.0f, t + 0.02f)) - at(std::max(0.0f, t - 0.02f));
        rings.push_back(RingAcross(at(t), dir, radius[k], radius[k], k == 0 ? kGlove : k == 1 ? kCuff : kSleeve, bind));
    }
    b.Loft(rings, 8, true, false);
}

void RightHand(Builder& b) {
    const Bind h{jHandR};
    Box(b, {0.03f, -0.05f, -0.05f}, {0.011f, 0.035f, 0.042f}, Q::Euler(0, 0, -10), kGlove, h);  // the palm
    for (int i = 0; i < 3; ++i) {  // middle, ring and little finger round the wrist of the stock
        const float z = -0.025f - 0.021f * float(i);
        Box(b, {0.008f, -0.073f, z}, {0.022f, 0.008f, 0.009f}, Q(), kGlove, h);
        Box(b, {-0.024f, -0.058f, z}, {0.008f, 0.016f, 0.009f}, Q::Euler(0, 0, -15), kGloveDark, h);
    }
    Box(b, {0.012f, -0.062f, 0.0f}, {0.016f, 0.007f, 0.008f}, Q(), kGlove, h);          // the index finger
    Box(b, {0.0f, -0.05f, 0.022f}, {0.006f, 0.006f, 0.012f}, Q::Euler(-30, 0, 0), kGloveDark, h);  // at the trigger
    Box(b, {0.004f, 0.006f, -0.05f}, {0.02f, 0.007f, 0.008f}, Q::Euler(0, -25, -15), kGlove, h);  // the thumb
    Box(b, {0.04f, -0.06f, -0.092f}, {0.02f, 0.03f, 0.02f}, Q(), kGloveDark, h);         // the wrist
    Sleeve(b, {0.045f, -0.065f, -0.11f}, kShoulderR, {0.08f, -0.04f, 0}, jHandR, jShoulderR);
}

void LeftHand(Builder& b) {
    const Bind h{jHandL};
    Box(b, {0.0f, -0.056f, 0.25f}, {0.03f, 0.009f, 0.045f}, Q::Euler(0, 0, 10), kGlove, h);  // the palm under the fore-end
    for (int i = 0; i < 4; ++i) {  // fingers up the near side
        const float z = 0.215f + 0.022f * float(i);
        Box(b, {-0.03f, -0.036f, z}, {0.008f, 0.018f, 0.009f}, Q::Euler(0, 0, -10), kGloveDark, h);
        Box(b, {-0.026f, -0.012f, z}, {0.007f, 0.009f, 0.008f}, Q(), kGlove, h);
    }
    Box(b, {0.027f, -0.03f, 0.23f}, {0.007f, 0.02f, 0.009f}, Q::Euler(0, 20, 10), kGlove, h);  // the thumb
    Box(b, {-0.005f, -0.068f, 0.2f}, {0.025f, 0.018f, 0.02f}, Q(), kGloveDark, h);             // the wrist
    Sleeve(b, {-0.01f, -0.072f, 0.19f}, kShoulderL, {-0.08f, -0.06f, 0}, jHandL, jShoulderL);
}

}  // namespace

Model BuildArms() {
    Model m;
    m.name = "arms";
    auto node = [&](const char* name, int parent, Vector3 at) {
        Node n;
        n.name = name;
        n.parent = parent;
        n.position = at;
        m.nodes.push_back(n);
        return int(m.nodes.size()) - 1;
    };
    const int top = node("Arms", -1, {});  // the rifle model's own object
    const int shoulderL = node("ShoulderL", top, kShoulderL), shoulderR = node("ShoulderR", top, kShoulderR);
    const int body = node("Body", top, {});
    const int handL = node("HandL", body, kHandL), handR = node("HandR", body, kHandR);
    m.joints = {shoulderL, shoulderR, handL, handR};  // in SkinJoint order
    MeshData mesh;
    mesh.name = "arms";
    Builder b(mesh);
    RightHand(b);
    LeftHand(b);
    m.meshes.push_back(std::move(mesh));
    return m;
}

}  // namespace modelgen
