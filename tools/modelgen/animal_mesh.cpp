// A faceted quadruped body on the shared skeleton: lofted trunk, neck, head and legs, ears, tail and the
// species' mark (antlers, tusks, horns, ruff, barrel) that its silhouette is known by.
#include <cmath>

#include "animal.h"
#include "builder.h"

namespace modelgen {
namespace {

// Assembles a species into one model: eleven nodes that are also its joints, a near and a far mesh
// cut by the same part functions, the impostor and the clips. RestFrame first places the joints in
// model space; the part functions then read that Frame and the species' sizes, lay out rings or
// spikes and bind them to the joints that carry them. A Detail sets only how finely parts are cut
// and which small ones are dropped. Joint numbers index names, parents, rest positions and binds
// alike, so the enum's order must hold throughout.
const char* kJointNames[kJointCount] = {"", "Body", "Neck", "Head", "EarL", "EarR", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"};
// Neck, tail and legs hang on the root, not on Body, so a clip that bobs or swells Body leaves
// them in place. Turning the neck carries the head and both ears along.
const int kJointParents[kJointCount] = {-1, kRoot, kRoot, kNeck, kHead, kHead, kRoot, kRoot, kRoot, kRoot, kRoot};

// How finely a level of detail is cut: the near mesh and the far one (150-300 triangles).
struct Detail {
    int trunkSides, trunkRings, neckSides, headSides, legSides, tailSides, extraSides;
    // Set for the far mesh. It also drops one ring from each leg, two tines from each antler and
    // the extra rings of a long tail.
    bool small;  // eyes, nose and mane only near
};
const Detail kNear{10, 12, 8, 8, 6, 6, 4, false};
const Detail kFar{6, 5, 4, 4, 4, 4, 3, true};

Bind On(int j) { return {j, 0, 0.0f}; }
// The weight w is the second joint's share: Blend(kNeck, kBody, 0.3f) follows the neck by 0.7 and
// the body by 0.3.
Bind Blend(int a, int b, float w) { return {a, b, w}; }
Vector3 MirrorX(Vector3 v) { return {-v.x, v.y, v.z}; }

struct Frame {  // where the joints sit at rest, in the model's space
    Vector3 body, neck, head, earL, earR, tail, leg[4];
};

// Species gives the head relative to the neck and the ears relative to the head, so they are
// summed here; the other joints are already in model space. Only left legs and a left ear are
// given, and the right ones are their mirror in x. The leg order FL, FR, BL, BR is the one Legs
// and BuildAnimal count on.
Frame RestFrame(const Species& s) {
    Frame f;
    f.body = {0, 1.0f, 0};
    f.neck = s.neck;
    f.head = s.neck + s.head;
    f.earL = f.head + s.ear;
    f.earR = f.head + MirrorX(s.ear);
    f.tail = s.tail;
    f.leg[0] = s.legFront;
    f.leg[1] = MirrorX(s.legFront);
    f.leg[2] = s.legBack;
    f.leg[3] = MirrorX(s.legBack);
    return f;
}

void Trunk(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    // Rump to chest: rounded ends, the middle fullest; a chest above 1 makes a wedge (boar), a hump
    // sits over the shoulders for the horned and the barrel-bodied.
    const int n = d.trunkRings;
    std::vector<Ring> rings;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);
        float z = s.rear + (s.front - s.rear) * t;
        // The sine runs over 0.03 to 0.97 of a half turn, so it stays above zero and the end rings
        // keep some size: at t = 0 round is about 0.31 and size about 0.51, at t = 0.5 both are 1
        // when chest is 1.
        float round = std::sqrt(std::sin(3.1415926f * (0.03f + 0.94f * t)));
        float size = (0.3f + 0.7f * round) * (1.0f + (s.chest - 1.0f) * t);
        float hump = (s.extra == Extra::Horns || s.extra == Extra::Tusks) ? 0.06f * std::exp(-std::pow((t - 0.72f) / 0.12f, 2.0f)) : 0.0f;
        // The hump raises the ring's centre and is also added to its half height, so the back
        // rises by twice the hump, 0.12 at t = 0.72, while the belly line stays where it was.
        Vector3 c = f.body + Vector3{0, hump - 0.02f * (1 - round), z};
        Ring r = RingAcross(c, {0, 0, 1}, s.halfWidth * size, s.halfHeight * size + hump, s.coat, On(kBody));
        r.belly = s.belly;
        rings.push_back(r);
    }
    b.Loft(rings, d.trunkSides, true, true, 0.1f);
}

void Neck(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    // The neck starts below and behind its joint, inside the trunk, and ends just behind the head
    // joint. Its end rings are shared half and half with the neighbouring joint, so the skin bends
    // there instead of tearing away.
    const Vector3 from = f.neck + Vector3{0, -0.05f, -0.12f};
    const Vector3 to = f.head + Vector3{0, 0, -0.04f};
    const Vector3 dir = (to - from).normalized();
    const float r = s.neckRadius;
    std::vector<Ring> rings = {
        RingAcross(from, dir, r * 1.25f, r * 1.35f, s.coat, Blend(kNeck, kBody, 0.5f)),
        RingAcross(from + (to - from) * 0.5f, dir, r, r * 1.1f, s.coat, On(kNeck)),
        RingAcross(to, dir, r * 0.85f, r * 0.95f, s.coat, Blend(kNeck, kHead, 0.5f)),
    };
    for (auto& ring : rings) ring.belly = s.belly;
    b.Loft(rings, d.neckSides, false, false);
    if (s.extra == Extra::Ruff) {  // the wolf's ruff: a thick collar round the neck's base
        // dir has length 1, so dir * 0.02f is a fixed distance, while the (to - from) steps are
        // shares of the neck's length. The radii exceed the neck's own at each place, or the
        // collar would sink into it.
        std::vector<Ring> ruff = {
            RingAcross(from + dir * 0.02f, dir, r * 1.5f, r * 1.6f, s.accent, Blend(kNeck, kBody, 0.3f)),
            RingAcross(from + (to - from) * 0.45f, dir, r * 1.55f, r * 1.7f, s.accent, On(kNeck)),
            RingAcross(from + (to - from) * 0.8f, dir, r * 1.1f, r * 1.2f, s.coat, On(kNeck)),
        };
        b.Loft(ruff, d.neckSides - 1, true, false, -0.05f);
    }
}

void Head(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    const float L = s.headLength, w = s.headWidth, h = s.headHeight;
    const Vector3 o = f.head;
    // A Barrel snout stays level and keeps 0.95 of the head's width at its end; the others drop by
    // 0.04 and narrow to 0.42.
    const float snoutDrop = s.extra == Extra::Barrel ? 0.0f : -0.04f;
    std::vector<Ring> rings = {
        RingAcross(o + Vector3{0, 0.01f, -0.14f}, {0, 0, 1}, w * 0.7f, h * 0.75f, s.coat, On(kHead)),
        RingAcross(o + Vector3{0, 0.02f, 0.0f}, {0, 0, 1}, w, h, s.coat, On(kHead)),
        RingAcross(o + Vector3{0, snoutDrop * 0.5f, L * 0.45f}, {0, 0, 1}, w * 0.72f, h * 0.75f, s.coat, On(kHead)),
        RingAcross(o + Vector3{0, snoutDrop, L * 0.85f}, {0, 0, 1}, w * (s.extra == Extra::Barrel ? 0.95f : 0.42f),
                   h * (s.extra == Extra::Barrel ? 0.9f : 0.55f), Mix(s.coat, s.belly, 0.4f), On(kHead)),
    };
    for (auto& ring : rings) ring.belly = s.belly;
    b.Loft(rings, d.headSides, true, true, 0.05f);
    if (d.small) return;
    // Eyes: two dark facets either side.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 e = o + Vector3{side * w * 0.93f, h * 0.35f, 0.06f};
        Vector3 out{side, 0.2f, 0.2f};
        // Both eyes list their corners in the same order, so only the out vector tells the left
        // facet from the right one.
        b.Tri(e + Vector3{0, 0.03f, 0}, e + Vector3{0, -0.015f, 0.035f}, e + Vector3{0, -0.015f, -0.035f}, out,
              {0.05f, 0.04f, 0.04f}, On(kHead));
    }
    // Nose tip.
    Vector3 nose = o + Vector3{0, snoutDrop + h * 0.2f, L * 0.85f + 0.055f};
    b.Spike(RingAcross(nose - Vector3{0, 0, 0.04f}, {0, 0, 1}, w * 0.22f, h * 0.18f, {0.08f, 0.07f, 0.07f}, On(kHead)),
            nose + Vector3{0, 0, 0.02f}, 4, {0.08f, 0.07f, 0.07f});
}

void Ears(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    const int joints[2] = {kEarL, kEarR};
    const Vector3 at[2] = {f.earL, f.earR};
    for (int i = 0; i < 2; ++i) {
        float side = i == 0 ? -1.0f : 1.0f;
        Ring base = RingAcross(at[i], {0, 1, 0}, s.earSize * 0.35f, s.earSize * 0.18f, s.coat, On(joints[i]));
        // The axes are set by hand so that the ear is wide in x and thin in z, a flat leaf facing
        // forward, whichever axes RingAcross picked.
        base.u = Vector3{s.earSize * 0.35f, 0, 0};
        base.v = Vector3{0, 0, s.earSize * 0.16f};
        Vector3 tip = at[i] + Vector3{side * s.earSize * 0.35f, s.earSize, -s.earSize * 0.15f};
        b.Spike(base, tip, d.extraSides, s.extra == Extra::None ? s.legs : s.coat);
    }
}

void Tail(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    const Vector3 o = f.tail;
    const float L = s.tailLength, w = s.tailWidth;
    std::vector<Ring> rings;
    const int n = L > 0.4f && !d.small ? 5 : 3;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);
        // The droop grows with the square of t, so the tail leaves the rump nearly straight and
        // hangs more towards its tip. BuildImpostor's tail ends at the same point as t = 1 here.
        Vector3 c = o + Vector3{0, -0.1f * t - 0.35f * L * t * t, -L * t};
        // A long tail is fullest halfway, at 1, and about 0.45 at both ends; a short one tapers
        // evenly from 1 to 0.4.
        float bush = L > 0.4f ? std::sin(3.1415926f * (0.15f + 0.7f * t)) : 1.0f - 0.6f * t;
        // With 3 or 5 rings only the last one has t above 0.8, so the accent colours just the tip.
        Color col = t > 0.8f && s.extra != Extra::Ruff ? s.accent : s.coat;
        if (s.extra == Extra::Antlers) col = s.accent;  // the deer's white flag
        rings.push_back(RingAcross(c, {0, -0.3f, -1}, w * std::max(0.25f, bush), w * std::max(0.25f, bush), col, On(kTail)));
    }
    b.Loft(rings, d.tailSides, true, true, 0.04f);
}

void Legs(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    const int joints[4] = {kLegFL, kLegFR, kLegBL, kLegBR};
    for (int i = 0; i < 4; ++i) {
        const Vector3 hip = f.leg[i];
        const float w = s.legWidth;
        const bool front = i < 2;
        // The upper two rings follow the hip, but the lower three stand at fixed heights above the
        // ground, so the hooves meet y = 0 on every species. The hip has to be higher than 0.5, or
        // the second ring would fall below the one at 0.38. The whole leg is on one joint and
        // swings stiffly.
        std::vector<Ring> rings = {
            RingAcross(hip + Vector3{0, 0.14f, 0}, {0, -1, 0}, w * 1.5f, w * 1.9f, s.coat, On(joints[i])),
            RingAcross(hip + Vector3{0, -0.12f, front ? 0.0f : -0.03f}, {0, -1, 0}, w * 1.15f, w * 1.35f, s.coat, On(joints[i])),
            RingAcross({hip.x, 0.38f, hip.z + (front ? 0.0f : 0.03f)}, {0, -1, 0}, w * 0.75f, w * 0.8f, s.legs, On(joints[i])),
            RingAcross({hip.x, 0.1f, hip.z}, {0, -1, 0}, w * 0.65f, w * 0.7f, s.legs, On(joints[i])),
            RingAcross({hip.x, 0.0f, hip.z + 0.01f}, {0, -1, 0}, w * 0.85f, w * 0.95f, s.hoof, On(joints[i])),
        };
        rings[4].color = s.hoof;
        rings[3].color = Mix(s.legs, s.hoof, 0.5f);
        // Dropping the ring at 0.1 comes after the recolouring, because the colours are set by
        // index and the hoof would no longer be number 4.
        if (d.small) rings.erase(rings.begin() + 3);
        b.Loft(rings, d.legSides, false, true, 0.0f);
    }
}

// Antlers: a beam swept up and back with three tines.
void Antlers(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    for (float side : {-1.0f, 1.0f}) {
        Vector3 base = f.head + Vector3{side * 0.06f, s.headHeight * 0.85f, -0.04f};
        // BuildImpostor's antler spike uses the same base and end point, so a change here has to
        // be repeated there to keep the outline.
        Vector3 pts[4] = {base, base + Vector3{side * 0.16f, 0.2f, -0.1f}, base + Vector3{side * 0.3f, 0.42f, -0.12f},
                          base + Vector3{side * 0.34f, 0.64f, 0.02f}};
        std::vector<Ring> beam;
        for (int k = 0; k < 4; ++k) {
            // The last point has no next one and reuses the direction of the segment before it.
            // The radius falls from 0.04 at the base to 0.016 at the end.
            Vector3 dir = k < 3 ? pts[k + 1] - pts[k] : pts[3] - pts[2];
            float r = 0.04f * (1.0f - 0.2f * k);
            beam.push_back(RingAcross(pts[k], dir, r, r, s.accent, On(kHead)));
        }
        b.Loft(beam, d.extraSides, false, true, 0.03f);
        // Tines start at point 1, since point 0 sits on the skull. The far mesh keeps only that
        // first tine.
        for (int k = 1; k < (d.small ? 2 : 4); ++k) {
            Vector3 tip = pts[k] + Vector3{side * 0.03f, 0.16f, 0.16f - 0.03f * k};
            b.Spike(RingAcross(pts[k], tip - pts[k], 0.024f, 0.024f, s.accent, On(kHead)), tip, 3, s.accent);
        }
    }
}

void Tusks(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    for (float side : {-1.0f, 1.0f}) {
        Vector3 at = f.head + Vector3{side * s.headWidth * 0.45f, -0.06f, s.headLength * 0.7f};
        Vector3 tip = at + Vector3{side * 0.05f, 0.13f, 0.03f};
        b.Spike(RingAcross(at, tip - at, 0.022f, 0.022f, s.accent, On(kHead)), tip, d.extraSides, s.accent);
    }
    if (d.small) return;
    // A bristly mane along the spine.
    for (int k = 0; k < 5; ++k) {
        // The five tufts run back from 0.7 of the front in steps of 0.22: a front of 0.7 puts them
        // from z = 0.49 to z = -0.39.
        float z = s.front * 0.7f - k * 0.22f;
        Vector3 at = f.body + Vector3{0, s.halfHeight * 1.05f + 0.02f, z};
        b.Spike(RingAcross(at, {0, 1, 0.3f}, 0.04f, 0.07f, s.legs, On(kBody)), at + Vector3{0, 0.1f, -0.04f}, 3, s.hoof);
    }
}

void Horns(Builder& b, const Species& s, const Frame& f, const Detail& d) {
    // The impostor repeats this horn with the same numbers but leaves out the small one behind it.
    Vector3 big = f.head + Vector3{0, s.headHeight * 0.35f, s.headLength * 0.72f};
    b.Spike(RingAcross(big, {0, 1, 0.4f}, 0.09f, 0.12f, s.accent, On(kHead)), big + Vector3{0, 0.5f, 0.1f}, d.extraSides + 1, s.accent);
    Vector3 small = f.head + Vector3{0, s.headHeight * 0.6f, s.headLength * 0.35f};
    b.Spike(RingAcross(small, {0, 1, 0.2f}, 0.05f, 0.06f, s.accent, On(kHead)), small + Vector3{0, 0.15f, -0.01f}, d.extraSides, s.accent);
}

}  // namespace

Model BuildAnimal(const Species& s) {
    Model m;
    m.name = s.name;
    const Frame f = RestFrame(s);
    // Listed in Joint order, because the loop below reads it by joint number.
    const Vector3 world[kJointCount] = {Vector3::zero(), f.body, f.neck, f.head, f.earL, f.earR, f.tail,
                                        f.leg[0], f.leg[1], f.leg[2], f.leg[3]};
    for (int j = 0; j < kJointCount; ++j) {
        Node n;
        n.name = j == kRoot ? s.name : kJointNames[j];
        n.parent = kJointParents[j];
        // Node positions are relative to the parent, so the model-space sums are undone: the head
        // gets back s.head and an ear its offset from the head.
        n.position = n.parent < 0 ? world[j] : world[j] - world[n.parent];
        m.nodes.push_back(n);
        // Joint j is node j, which lets the binds and the clip tracks use the same Joint numbers.
        m.joints.push_back(j);
    }
    for (const Detail* d : {&kNear, &kFar}) {
        MeshData mesh;
        mesh.name = d == &kNear ? s.name : s.name + "_far";
        Builder b(mesh);
        Trunk(b, s, f, *d);
        Neck(b, s, f, *d);
        Head(b, s, f, *d);
        Ears(b, s, f, *d);
        Tail(b, s, f, *d);
        Legs(b, s, f, *d);
        if (s.extra == Extra::Antlers) Antlers(b, s, f, *d);
        if (s.extra == Extra::Tusks) Tusks(b, s, f, *d);
        if (s.extra == Extra::Horns) Horns(b, s, f, *d);
        // The mesh is moved away only after the last part has been built into it. The order in the
        // model is near, far, impostor.
        m.meshes.push_back(std::move(mesh));
    }
    m.meshes.push_back(BuildImpostor(s));
    AddAnimalClips(m);
    return m;
}

}  // namespace modelgen
