/*
 * Cuts solid shapes into flat-shaded triangles for one mesh. Loft and Spike take corners from
 * Point, Box works its own out from half-edge vectors, and both ways end in Builder::Tri, which
 * orients the facet, shades it and appends its vertices and indices to the MeshData the builder
 * refers to. The facet counter runs on through the life of a Builder, so the order of calls
 * decides the shades: a shape added early shifts those of the facets after it.
 */
#include "builder.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Unsigned arithmetic makes negative inputs and overflow wrap in a defined way. The remainder runs
// 0..10006, so both 0 and 1 can come out.
float Hash01(int a, int b, int c) {
    uint32_t n = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(c) * 83492791u;
    n ^= n >> 13;
    n *= 0x5bd1e995u;
    n ^= n >> 15;
    return float(n % 10007u) / 10006.0f;
}

namespace {

// A small, fixed variation per facet (no two neighbours quite alike), from the facet's number.
float Jitter(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return float(n % 1000u) / 1000.0f;
}

Vertex Corner(Vector3 p, Vector3 n, Color c, Bind b) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.color = c;
    // Joint indices are narrowed to a byte, so they must stay below 256.
    v.joints = {uint8_t(b.joint), uint8_t(b.joint2), 0, 0};
    v.weights = {1.0f - b.weight2, b.weight2, 0, 0};
    if (b.weight2 <= 0.0f) v.joints[1] = 0;
    return v;
}

}  // namespace

void Builder::Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Color color, Bind ba, Bind bb, Bind bc) {
    Vector3 cross = Vector3::Cross(b - a, c - a);
    // Leaving before facet_ is counted up keeps an empty facet from shifting later shades.
    if (cross.sqrMagnitude() < 1e-12f) return;  // a facet with no area
    // Ours is left-handed: a face shows counter-clockwise on screen when the plain cross points inward.
    if (Vector3::Dot(cross, outward) > 0) {
        // The binds move with their corners, so each corner keeps its own joints. For (0,0,0),
        // (1,0,0), (0,1,0) with outward +z the cross is (0,0,1): b and c trade places, cross
        // becomes (0,0,-1) and n comes out as +z.
        std::swap(b, c);
        std::swap(bb, bc);
        cross = cross * -1.0f;
    }
    Vector3 n = (cross * -1.0f).normalized();
    // Sky light from above, a little darker underneath, and the facet's own small variation.
    float shade = 0.94f + 0.12f * Jitter(facet_++) + 0.06f * n.y;
    // The shade lies between 0.88 and 1.12, so a bright channel can pass 1 here; the glTF writer
    // clamps it.
    Color c2{color.r * shade, color.g * shade, color.b * shade, color.a};
    const uint32_t first = uint32_t(mesh_.vertices.size());
    mesh_.vertices.push_back(Corner(a, n, c2, ba));
    mesh_.vertices.push_back(Corner(b, n, c2, bb));
    mesh_.vertices.push_back(Corner(c, n, c2, bc));
    mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
}

Vector3 Builder::Point(const Ring& r, int i, int sides) const {
    // The half step turns the ring so that its flats, not its corners, face along u: four sides
    // start at 45 degrees. Passing i = sides comes round to corner 0, which closes the ring.
    const float a = 6.2831853f * float(i) / float(sides) + 3.1415926f / float(sides);
    return r.centre + r.u * std::cos(a) + r.v * std::sin(a);
}

void Builder::Loft(const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd, float capBulge) {
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& r0 = rings[k];
        const Ring& r1 = rings[k + 1];
        const Color color = Mix(r0.color, r1.color, 0.5f);
        for (int i = 0; i < sides; ++i) {
            Vector3 a = Point(r0, i, sides), b = Point(r0, i + 1, sides);
            Vector3 c = Point(r1, i, sides), d = Point(r1, i + 1, sides);
            Vector3 mid = (a + b + c + d) * 0.25f;
            Vector3 out = mid - (r0.centre + r1.centre) * 0.5f;
            Color facet = color;
            if (r0.belly.r >= 0.0f) {
                const float down = -out.normalized().y;
                // The belly colour starts where down is 0.1 and is full from 0.725, as (0.725 -
                // 0.1) * 1.6 = 1.
                facet = Mix(color, Mix(r0.belly, r1.belly, 0.5f), std::clamp((down - 0.1f) * 1.6f, 0.0f, 1.0f));
            }
            Tri(a, b, c, out, facet, r0.bind, r0.bind, r1.bind);
            Tri(b, d, c, out, facet, r0.bind, r1.bind, r1.bind);
        }
    }
    auto cap = [&](const Ring& r, Vector3 along) {
        Vector3 tip = r.centre + along * capBulge;
        for (int i = 0; i < sides; ++i) Tri(Point(r, i, sides), Point(r, i + 1, sides), tip, along, r.color, r.bind);
    };
    if (rings.size() >= 2) {
        Vector3 dir = (rings.back().centre - rings.front().centre).normalized();
        if (capStart) cap(rings.front(), dir * -1.0f);
        if (capEnd) cap(rings.back(), dir);
    }
}

void Builder::Spike(const Ring& base, Vector3 tip, int sides, Color tipColor) {
    for (int i = 0; i < sides; ++i) {
        Vector3 a = Point(base, i, sides), b = Point(base, i + 1, sides);
        // Tri needs just the sign of its dot product with out, so the slope towards the tip can be
        // ignored.
        Vector3 out = (a + b) * 0.5f - base.centre;
        Tri(a, b, tip, out, Mix(base.color, tipColor, 0.5f), base.bind);
    }
}

void Box(Builder& b, Vector3 c, Vector3 half, Quaternion q, Color col, Bind bind) {
    const Vector3 ax[3] = {q * Vector3::right() * half.x, q * Vector3::up() * half.y, q * Vector3::forward() * half.z};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            // The two other axes span the face; their order does not matter, since Tri settles the
            // winding from out.
            const Vector3 f = c + ax[a] * s, u = ax[(a + 1) % 3], v = ax[(a + 2) % 3], out = ax[a] * s;
            b.Tri(f - u - v, f + u - v, f + u + v, out, col, bind);
            b.Tri(f - u - v, f + u + v, f - u + v, out, col, bind);
        }
}

void Beam(Builder& b, Vector3 from, Vector3 to, float w, Color col, Bind bind) {
    const Vector3 d = to - from;
    Box(b, (from + to) * 0.5f, {w * 0.5f, d.magnitude() * 0.5f, w * 0.5f}, Quaternion::FromToRotation(Vector3::up(), d), col,
        bind);
}

Ring RingAcross(Vector3 centre, Vector3 dir, float w, float h, Color color, Bind bind) {
    dir = dir.normalized();
    Vector3 side = Vector3::Cross(Vector3::up(), dir);
    // A nearly vertical dir leaves no usable side axis, so the x axis stands in.
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
    side = side.normalized();
    Vector3 up = Vector3::Cross(dir, side).normalized();
    if (up.y < 0) up = up * -1.0f;
    return {centre, side * w, up * h, color, bind};
}

}  // namespace modelgen
