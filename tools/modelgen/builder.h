#pragma once
// Flat-shaded low-poly shapes into a MeshData: every triangle has its own three corners with the face's
// normal, so the light paints each facet. Lofts (rings swept along a line) make bodies, necks, legs, tails,
// horns and antlers; every ring is bound to up to two joints.
#include <functional>
#include <vector>

#include "model.h"

namespace modelgen {

struct Bind {
    int joint = 0;       // index into Model::joints
    int joint2 = 0;
    float weight2 = 0;   // share of joint2
};

// An ellipse: centre + u cos(a) + v sin(a).
struct Ring {
    Vector3 centre, u, v;
    Color color;
    Bind bind;
    Color belly = {-1, 0, 0, 1};  // the underside's colour (facets facing down blend to it); r < 0: none
};

class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    // One facet; `outward` picks which side shows. `shade` darkens (below 1) or lightens the facet.
    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Color color, Bind bind, Bind bindB, Bind bindC);
    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Color color, Bind bind) {
        Tri(a, b, c, outward, color, bind, bind, bind);
    }
    // Rings joined side by side with `sides` facets round, closed at the first and last ring when asked
    // (a cap is a fan to the ring's centre, pushed out by `capBulge` along the loft).
    void Loft(const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd, float capBulge = 0.0f);
    // A cone from a ring to a tip, open at its base (it always grows out of another part).
    void Spike(const Ring& base, Vector3 tip, int sides, Color tipColor);

private:
    Vector3 Point(const Ring& r, int i, int sides) const;
    MeshData& mesh_;
    uint32_t facet_ = 0;
};

// A block turned by `q` round its centre `c`, `half` its half sizes; and one from `from` to `to` (its long
// axis), `w` across.
void Box(Builder& b, Vector3 c, Vector3 half, Quaternion q, Color color, Bind bind = {});
void Beam(Builder& b, Vector3 from, Vector3 to, float w, Color color, Bind bind = {});

// A ring in the plane across `dir` (unit), half-width `w` (along the side axis) and half-height `h`.
Ring RingAcross(Vector3 centre, Vector3 dir, float w, float h, Color color, Bind bind);
Color Mix(Color a, Color b, float t);
// A fixed pseudo-random number in 0..1 from three integers (the same everywhere, every build).
float Hash01(int a, int b, int c);

}  // namespace modelgen
