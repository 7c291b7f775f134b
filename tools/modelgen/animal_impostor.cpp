// The far impostor of an animal: its outline in a few dozen facets (a boxy trunk, one loft for neck and
// head, stick legs, ears, tail and the species' mark), all on the animal's own joint, so the game draws it
// as it stands without posing it. Beyond the impostor's distance an animal is a few pixels tall: its legs
// and head no longer show their motion, only its shape, colour and where it walks.
#include "animal.h"
#include "builder.h"

namespace modelgen {
namespace {

const Bind kRigid{kRoot, 0, 0.0f};
const Vector3 kBody{0, 1.0f, 0};

Vector3 MirrorX(Vector3 v) { return {-v.x, v.y, v.z}; }

void Trunk(Builder& b, const Species& s) {
    const float zs[4] = {s.rear, s.rear * 0.45f, s.front * 0.45f, s.front};
    const float sizes[4] = {0.55f, 1.0f, 1.0f * s.chest, 0.7f * s.chest};
    std::vector<Ring> rings;
    for (int i = 0; i < 4; ++i) {
        Ring r = RingAcross(kBody + Vector3{0, 0, zs[i]}, {0, 0, 1}, s.halfWidth * sizes[i], s.halfHeight * sizes[i],
                            s.coat, kRigid);
        r.belly = s.belly;
        rings.push_back(r);
    }
    b.Loft(rings, 4, true, true, 0.16f);
}

void NeckAndHead(Builder& b, const Species& s) {
    const Vector3 head = s.neck + s.head;
    const Vector3 base = s.neck + Vector3{0, -0.05f, -0.12f};
    const Vector3 snout = head + Vector3{0, s.extra == Extra::Barrel ? 0.0f : -0.04f, s.headLength * 0.85f};
    std::vector<Ring> rings = {
        RingAcross(base, head - base, s.neckRadius * 1.2f, s.neckRadius * 1.3f, s.coat, kRigid),
        RingAcross(head, {0, 0, 1}, s.headWidth, s.headHeight, s.coat, kRigid),
        RingAcross(snout, {0, 0, 1}, s.headWidth * 0.55f, s.headHeight * 0.6f, Mix(s.coat, s.belly, 0.4f), kRigid),
    };
    for (auto& r : rings) r.belly = s.belly;
    b.Loft(rings, 4, false, true, 0.03f);
    for (Vector3 ear : {s.ear, MirrorX(s.ear)}) {
        const Vector3 at = head + ear;
        const float side = ear.x < 0 ? -1.0f : 1.0f;
        b.Spike(RingAcross(at, {0, 1, 0}, s.earSize * 0.35f, s.earSize * 0.16f, s.coat, kRigid),
                at + Vector3{side * s.earSize * 0.35f, s.earSize, -s.earSize * 0.15f}, 3, s.coat);
    }
}

void LegsAndTail(Builder& b, const Species& s) {
    for (Vector3 hip : {s.legFront, MirrorX(s.legFront), s.legBack, MirrorX(s.legBack)})
        b.Spike(RingAcross(hip + Vector3{0, 0.1f, 0}, {0, -1, 0}, s.legWidth * 1.1f, s.legWidth * 1.3f, s.coat, kRigid),
                {hip.x, 0.0f, hip.z}, 3, s.legs);
    const Vector3 tipOfTail = s.tail + Vector3{0, -0.1f - 0.35f * s.tailLength, -s.tailLength};
    const Color tail = s.extra == Extra::Antlers || s.extra == Extra::None ? s.accent : s.coat;
    b.Spike(RingAcross(s.tail, tipOfTail - s.tail, s.tailWidth, s.tailWidth, s.coat, kRigid), tipOfTail, 3, tail);
}

void Mark(Builder& b, const Species& s) {
    const Vector3 head = s.neck + s.head;
    if (s.extra == Extra::Antlers)
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 at = head + Vector3{side * 0.06f, s.headHeight * 0.85f, -0.04f};
            b.Spike(RingAcross(at, {side * 0.5f, 1, 0}, 0.05f, 0.05f, s.accent, kRigid),
                    at + Vector3{side * 0.34f, 0.64f, 0.02f}, 3, s.accent);
        }
    if (s.extra == Extra::Horns) {
        const Vector3 at = head + Vector3{0, s.headHeight * 0.35f, s.headLength * 0.72f};
        b.Spike(RingAcross(at, {0, 1, 0.4f}, 0.09f, 0.12f, s.accent, kRigid), at + Vector3{0, 0.5f, 0.1f}, 3, s.accent);
    }
}

}  // namespace

MeshData BuildImpostor(const Species& s) {
    MeshData mesh;
    mesh.name = s.name + "_impostor";
    Builder b(mesh);
    Trunk(b, s);
    NeckAndHead(b, s);
    LegsAndTail(b, s);
    Mark(b, s);
    return mesh;
}

}  // namespace modelgen
