/*
 * Builds triangle meshes on the CPU: it generates the primitives, merges one mesh into another
 * under a matrix, and keeps the bounding box in step. MakePrimitive feeds a shape through a
 * Builder, which appends vertices and orders each triangle's corners by their normals. Round
 * shapes are rings joined by Lathe, with flat discs from Cap. The count in bounded_ tells how many
 * leading vertices the box covers, which lets Append grow it instead of starting over.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace tg {

void Mesh::RecalculateBounds() {
    bounded_ = vertices.size();
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3::zero();
        return;
    }
    // Starts from a real vertex, since starting from zero would pull the origin into the box of a
    // mesh that lies away from it.
    boundsMin = boundsMax = vertices[0].position;
    for (auto& v : vertices) GrowBounds(boundsMin, boundsMax, v.position);
}

void Mesh::Append(const Mesh& other, const Matrix4& m, Color tint) {
    // Normals go through the inverse transpose so squashed parts keep correct shading.
    Matrix4 inv = m.inverse();
    // Row and column are swapped in at(), which gives the transpose. Under scale (2, 1, 1) the
    // normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0) before normalising, so it tips away from the
    // stretched axis.
    auto normal = [&](Vector3 n) {
        Vector3 r{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                  inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                  inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
        return r.normalized();
    };
    // Determinant of the upper 3x3 part. Scale (-1, 1, 1) gives -1, a mirror; flipping two axes
    // gives +1 and needs no change of winding.
    float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    // Taken before the new vertices go in: with 24 already here, index 0 of `other` becomes 24.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // `other` must not be this mesh, as the loop pushes into vertices while it walks
    // other.vertices.
    for (auto v : other.vertices) {
        v.position = m.MultiplyPoint3x4(v.position);
        v.normal = normal(v.normal);
        v.color = v.color * tint;
        vertices.push_back(v);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
        if (det < 0) std::swap(b, c);  // a mirrored part would turn inside out
        indices.insert(indices.end(), {a, b, c});
    }
    // Growing works only if the box covered exactly the vertices present before this call. Another
    // count means the list changed by hand, and with base 0 there is no real box to grow, only one
    // at the origin. A vertex moved in place leaves the count equal, so that needs a
    // RecalculateBounds call of its own.
    if (bounded_ != base || base == 0) {
        RecalculateBounds();
        return;
    }
    for (size_t i = base; i < vertices.size(); ++i) GrowBounds(boundsMin, boundsMax, vertices[i].position);
    bounded_ = vertices.size();
}

bool PrimitiveFromName(const std::string& name, Primitive& out) {
    static const std::pair<const char*, Primitive> names[] = {
        {"box", Primitive::Box},         {"sphere", Primitive::Sphere}, {"capsule", Primitive::Capsule},
        {"cylinder", Primitive::Cylinder}, {"cone", Primitive::Cone},   {"plane", Primitive::Plane}};
    // The match is exact and case-sensitive; `out` is left untouched when no name fits.
    for (auto& [n, p] : names)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

namespace {

// Writes into a mesh it only refers to, so the mesh must outlive it. Vertices are handed around as
// indices, which stay valid when the vector reallocates.
class Builder {
public:
    explicit Builder(Mesh& m) : m_(m) {}
    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        m_.vertices.push_back({p, n.normalized(), Color::white(), uv});
        return static_cast<uint32_t>(m_.vertices.size() - 1);
    }
    // Orders the corners so the face shows counter-clockwise on screen from the side `outward` points to
    // (in left-handed space that is when the plain cross product points inward).
    void Tri(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        Vector3 pa = m_.vertices[a].position, pb = m_.vertices[b].position, pc = m_.vertices[c].position;
        // Corners (0,0,0), (1,0,0), (0,0,1) with `outward` up have the cross product (0,-1,0) and
        // a dot of -1, so they stay; in the opposite order the dot is 1 and b and c are swapped.
        if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) > 0) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        // The summed corner normals stand in for the outward side, so callers may give corners in
        // either direction as long as the normals point out.
        Vector3 n = m_.vertices[a].normal + m_.vertices[b].normal + m_.vertices[c].normal;
        Tri(a, b, c, n);
    }
    // The corners must run round the edge in turn, because the split goes along a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }

private:
    Mesh& m_;
};

// Each face gets four vertices of its own, 24 in all, so that it keeps a flat normal and the full
// texture square.
void Box(Builder& b) {
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n = axes[a] * s, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            Vector3 c = n * 0.5f;
            uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
            uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
            uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
            uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
            b.Quad(i0, i1, i2, i3);
        }
}

// A surface of revolution around y: rings of radius, height and normal, from bottom to top.
struct Ring {
    float radius, y;
    Vector2 normal;  // (outward, up) in the ring's plane
};
// Needs at least two rings, since the v coordinate divides by rings.size() - 1.
void Lathe(Builder& b, const std::vector<Ring>& rings, int seg) {
    std::vector<uint32_t> prev;
    for (size_t r = 0; r < rings.size(); ++r) {
        std::vector<uint32_t> cur;
        // One vertex more than seg: the last lies where the first does but has u = 1, so the
        // texture does not run backwards across the final strip.
        for (int i = 0; i <= seg; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
            float cx = std::cos(a), cz = std::sin(a);
            Vector3 p{cx * rings[r].radius, rings[r].y, cz * rings[r].radius};
            Vector3 n{cx * rings[r].normal.x, rings[r].normal.y, cz * rings[r].normal.x};
            cur.push_back(b.Vertex(p, n, {static_cast<float>(i) / seg, static_cast<float>(r) / (rings.size() - 1)}));
        }
        // Where a ring has radius 0, as at the cone's tip, one triangle of each quad has no area.
        if (!prev.empty())
            for (int i = 0; i < seg; ++i) b.Quad(prev[i], prev[i + 1], cur[i + 1], cur[i]);
        prev = std::move(cur);
    }
}
// `up` is 1 for a disc facing up and -1 for one facing down. The rim does not share the side's
// vertices, which keeps the edge between them sharp in shading.
void Cap(Builder& b, float radius, float y, float up, int seg) {
    Vector3 n{0, up, 0};
    uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int i = 0; i <= seg; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
        rim.push_back(b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
    }
    for (int i = 0; i < seg; ++i) b.Tri(centre, rim[i], rim[i + 1], n);
}

std::vector<Ring> Hemisphere(float radius, float yCentre, bool top, int steps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;  // 0 at the equator
        float a = t * Mathf::PI * 0.5f;
        float up = top ? std::sin(a) : -std::sin(a);
        rings.push_back({radius * std::cos(a), yCentre + radius * up, {std::cos(a), up}});
    }
    // The loop runs from equator to pole, which is downwards for the lower half; Lathe's rings go
    // from bottom to top.
    if (!top) std::reverse(rings.begin(), rings.end());
    return rings;
}

}  // namespace

Mesh MakePrimitive(Primitive kind, int segments) {
    Mesh m;
    Builder b(m);
    const int seg = std::max(3, segments);
    // Steps from equator to pole: 16 segments give 4, so a quarter turn is split as finely upwards
    // as around the axis.
    const int half = std::max(2, seg / 4);
    switch (kind) {
        case Primitive::Box:
            m.name = "box";
            Box(b);
            break;
        case Primitive::Sphere: {
            m.name = "sphere";
            auto low = Hemisphere(0.5f, 0.0f, false, half), high = Hemisphere(0.5f, 0.0f, true, half);
            // Both halves hold the equator ring, so the upper one's copy is skipped. The capsule
            // keeps both, at y = -0.5 and 0.5, and the quads between them make its straight side.
            low.insert(low.end(), high.begin() + 1, high.end());
            Lathe(b, low, seg);
            break;
        }
        case Primitive::Capsule: {
            m.name = "capsule";
            auto low = Hemisphere(0.5f, -0.5f, false, half), high = Hemisphere(0.5f, 0.5f, true, half);
            low.insert(low.end(), high.begin(), high.end());
            Lathe(b, low, seg);
            break;
        }
        case Primitive::Cylinder:
            m.name = "cylinder";
            Lathe(b, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}}, seg);
            Cap(b, 0.5f, -1.0f, -1.0f, seg);
            Cap(b, 0.5f, 1.0f, 1.0f, seg);
            break;
        case Primitive::Cone: {
            m.name = "cone";
            // Side normals lean up by the slope (radius 0.5 over height 1).
            Vector2 n = Vector2{1.0f, 0.5f}.normalized();
            Lathe(b, {{0.5f, 0.0f, n}, {0.0f, 1.0f, n}}, seg);
            Cap(b, 0.5f, 0.0f, -1.0f, seg);
            break;
        }
        case Primitive::Plane: {
            m.name = "plane";
            Vector3 n = Vector3::up();
            uint32_t i0 = b.Vertex({-5, 0, -5}, n, {0, 0}), i1 = b.Vertex({5, 0, -5}, n, {1, 0});
            uint32_t i2 = b.Vertex({5, 0, 5}, n, {1, 1}), i3 = b.Vertex({-5, 0, 5}, n, {0, 1});
            b.Quad(i0, i1, i2, i3);
            break;
        }
    }
    m.RecalculateBounds();
    return m;
}

}  // namespace tg
