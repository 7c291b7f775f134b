// A far tree: two upright cards crossed at the trunk, each cut to the near tree's outline. Geometry rather
// than a cut-out texture: on a software renderer an alpha-tested card costs a texture fetch and a discard
// (no early depth test) per pixel, while a few extra triangles cost almost nothing.
#include <algorithm>
#include <cmath>

#include "tree.h"

namespace modelgen {
namespace {

constexpr int kBands = 6;

struct Outline {
    float radius[kBands + 1] = {};
    Color color[kBands + 1] = {};
};

// Per band edge: how far the tree reaches from its axis, and the colour of what is seen out there.
Outline Measure(const MeshData& near) {
    Outline o;
    for (const Vertex& v : near.vertices) {
        const int k = std::clamp(int(std::lround(v.position.y * kBands)), 0, kBands);
        o.radius[k] = std::max(o.radius[k], std::hypot(v.position.x, v.position.z));
    }
    float weight[kBands + 1] = {};
    for (const Vertex& v : near.vertices) {
        const int k = std::clamp(int(std::lround(v.position.y * kBands)), 0, kBands);
        if (std::hypot(v.position.x, v.position.z) < o.radius[k] * 0.6f) continue;
        o.color[k] = {o.color[k].r + v.color.r, o.color[k].g + v.color.g, o.color[k].b + v.color.b, 1};
        weight[k] += 1;
    }
    for (int k = 0; k <= kBands; ++k) {
        const float w = std::max(1.0f, weight[k]);
        o.color[k] = {o.color[k].r / w, o.color[k].g / w, o.color[k].b / w, 1};
        o.radius[k] *= 0.9f;  // a solid card reads fuller than a crown with gaps
    }
    o.radius[kBands] = 0;  // the top comes to a point
    return o;
}

Vertex Corner(Vector3 p, Vector3 n, Color c) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.color = c;
    const float up = std::clamp(p.y, 0.0f, 1.0f);
    v.sway = up * up;
    return v;
}

// One face of a card: `across` runs along the card, `facing` is the side it shows to. Normals lean up, so
// both faces take the light like the crown's top rather than like a wall.
void Face(MeshData& m, const Outline& o, Vector3 across, Vector3 facing) {
    const Vector3 n = (facing * 0.45f + Vector3::up()).normalized();
    for (int k = 0; k < kBands; ++k) {
        const float y0 = float(k) / kBands, y1 = float(k + 1) / kBands;
        const Vector3 a = across * -o.radius[k] + Vector3{0, y0, 0}, b = across * o.radius[k] + Vector3{0, y0, 0};
        const Vector3 c = across * o.radius[k + 1] + Vector3{0, y1, 0}, d = across * -o.radius[k + 1] + Vector3{0, y1, 0};
        auto tri = [&](Vector3 p, Vector3 q, Vector3 r, Color cp, Color cq, Color cr) {
            // Shown counter-clockwise on screen from `facing`: the plain cross product points away from it.
            if (Vector3::Dot(Vector3::Cross(q - p, r - p), facing) > 0) {
                std::swap(q, r);
                std::swap(cq, cr);
            }
            if (Vector3::Cross(q - p, r - p).sqrMagnitude() < 1e-12f) return;
            const uint32_t first = uint32_t(m.vertices.size());
            m.vertices.push_back(Corner(p, n, cp));
            m.vertices.push_back(Corner(q, n, cq));
            m.vertices.push_back(Corner(r, n, cr));
            m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
        };
        tri(a, b, c, o.color[k], o.color[k], o.color[k + 1]);
        tri(a, c, d, o.color[k], o.color[k + 1], o.color[k + 1]);
    }
}

}  // namespace

MeshData FarCards(const MeshData& near, const std::string& name) {
    const Outline o = Measure(near);
    MeshData m;
    m.name = name;
    m.swaying = true;
    for (Vector3 across : {Vector3::right(), Vector3::forward()}) {
        const Vector3 facing = Vector3::Cross(across, Vector3::up());
        Face(m, o, across, facing);
        Face(m, o, across, facing * -1.0f);
    }
    return m;
}

}  // namespace modelgen
