/*
 * Flattens the scene's static colliders into one world-space triangle list. CollectStaticGeometry
 * walks the colliders, drops those it must not include and hands the rest one by one to
 * AddCollider, which picks a triangulation by shape kind and appends it through a Builder that
 * refers straight to the result. Bounds come last, from the finished vertices. Hash condenses the
 * two arrays into one number, so that two results can be compared cheaply.
 */
#include "platform/physics/static_geometry.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"

namespace tg {
namespace {

struct Builder {
    StaticGeometry& g;
    // Returns a vertex index, not an offset into the floats: with 9 floats stored after the
    // insert, it is 9 / 3 - 1 = 2.
    int Vertex(Vector3 p) {
        g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
        return static_cast<int>(g.vertices.size() / 3 - 1);
    }
    void Tri(int a, int b, int c) { g.triangles.insert(g.triangles.end(), {a, b, c}); }
    // A box of half extents `h` around local point `c` of transform `t`: its twelve triangles.
    void Box(const Transform* t, Vector3 c, Vector3 h) {
        int base = static_cast<int>(g.vertices.size() / 3);
        // Bits 0, 1 and 2 of the corner number choose +x, +y and +z, so corner 5 (binary 101) is
        // (+x, -y, +z). The face table below relies on this numbering to wind its triangles
        // outwards.
        for (int i = 0; i < 8; ++i)
            Vertex(t->TransformPoint(c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
        static const int f[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (int i = 0; i < 36; i += 3) Tri(base + f[i], base + f[i + 1], base + f[i + 2]);
    }
};

void AddCollider(Builder& b, const Collider& c) {
    const Transform* t = c.transform();
    ColliderShape s = c.shape();
    switch (s.kind) {
        case ShapeKind::Box: b.Box(t, s.center, s.size * 0.5f); break;
        case ShapeKind::Sphere: b.Box(t, s.center, Vector3::one() * s.radius); break;
        case ShapeKind::Capsule: {
            Vector3 h = Vector3::one() * s.radius;
            // A capsule is never shorter than its own sphere: height 0.6 with radius 0.5 gives 0.5
            // here, not 0.3.
            float half = std::max(s.height * 0.5f, s.radius);
            if (s.direction == 0) h.x = half;
            else if (s.direction == 2) h.z = half;
            else h.y = half;
            b.Box(t, s.center, h);
            break;
        }
        case ShapeKind::Mesh: {
            if (!s.vertices || !s.triangles) break;
            // Must be read before this mesh's vertices go in, because its indices start at 0.
            // Triangles with an index outside the mesh are dropped, but all its vertices stay and
            // count towards the bounds.
            int base = static_cast<int>(b.g.vertices.size() / 3);
            int n = static_cast<int>(s.vertices->size());
            for (const Vector3& p : *s.vertices) b.Vertex(t->TransformPoint(p + s.center));
            const auto& tr = *s.triangles;
            for (size_t i = 0; i + 2 < tr.size(); i += 3)
                if (std::min({tr[i], tr[i + 1], tr[i + 2]}) >= 0 && std::max({tr[i], tr[i + 1], tr[i + 2]}) < n)
                    b.Tri(base + tr[i], base + tr[i + 1], base + tr[i + 2]);
            break;
        }
        case ShapeKind::Heightfield: {
            const Terrain* tr = s.terrain;
            if (!tr || tr->resolutionX() < 2) break;
            int rx = tr->resolutionX(), rz = tr->resolutionZ();
            int base = static_cast<int>(b.g.vertices.size() / 3);
            for (int z = 0; z < rz; ++z)
                for (int x = 0; x < rx; ++x) b.Vertex(tr->GridPoint(x, z));
            // Wound so the up side faces up for a y-up, counter-clockwise-from-above walker (Recast's rule).
            for (int z = 0; z + 1 < rz; ++z)
                for (int x = 0; x + 1 < rx; ++x) {
                    // With rx = 3, cell (1, 1) has its corners at base + 4, 5, 7 and 8.
                    int i00 = base + z * rx + x, i10 = i00 + 1, i01 = i00 + rx, i11 = i01 + 1;
                    b.Tri(i00, i01, i10);
                    b.Tri(i10, i01, i11);
                }
            break;
        }
    }
}

}  // namespace

uint64_t StaticGeometry::Hash() const {
    // The bytes are mixed in sequence, so the order in which colliders were collected matters too.
    // Bounds are left out because they follow from the vertices.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    };
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(int));
    return h;
}

StaticGeometry CollectStaticGeometry(Engine& engine, const std::function<bool(const Collider&)>& exclude) {
    StaticGeometry g;
    Builder b{g};
    for (Collider* c : engine.FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
        // The first test is needed because calling an empty std::function throws.
        if (exclude && exclude(*c)) continue;
        AddCollider(b, *c);
    }
    if (!g.vertices.empty()) {
        // Seeded from a real vertex: starting at zero would stretch the bounds of a distant scene
        // to the origin.
        g.boundsMin = {g.vertices[0], g.vertices[1], g.vertices[2]};
        g.boundsMax = g.boundsMin;
        for (size_t i = 0; i < g.vertices.size(); i += 3) {
            Vector3 p{g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]};
            g.boundsMin = Vector3::Min(g.boundsMin, p);
            g.boundsMax = Vector3::Max(g.boundsMax, p);
        }
    }
    return g;
}

}  // namespace tg
