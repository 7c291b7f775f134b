#include "props.h"

#include <algorithm>
#include <cmath>

#include "builder.h"
#include "tree.h"

namespace modelgen {
namespace {

constexpr float kPi = 3.1415926f;
constexpr Color kWood{0.42f, 0.30f, 0.19f, 1}, kWeathered{0.50f, 0.46f, 0.40f, 1}, kDarkWood{0.30f, 0.22f, 0.15f, 1};

void Sway(MeshData& m, float perMetre) {
    for (Vertex& v : m.vertices) v.sway = std::clamp(v.position.y * perMetre, 0.0f, 1.0f);
    m.swaying = true;
}

struct BushLook {
    const char* biome;
    Color leaves, light;
    float snow;
};

// `far`: the same clusters in fewer facets (rows and sides of each), for a bush drawn a few dozen
// pixels across. Three rows have no ring at the equator, so their rings reach 8 % further to keep the width.
MeshData Bush(const BushLook& look, int seed, bool far = false) {
    MeshData m;
    m.name = std::string("bush_") + look.biome + (far ? "_far" : "");
    Builder b(m);
    const int rows = far ? 3 : 4, sides = far ? 5 : 6;
    const float reach = far ? 1.08f : 1.0f;
    auto cluster = [&](Vector3 c, Vector3 radii, Color own, int clusterSeed) {
        LeafCluster(b, c, {radii.x * reach, radii.y, radii.z * reach}, rows, sides, own, look.light, clusterSeed);
    };
    const int ring = 5;
    for (int i = 0; i < ring; ++i) {
        const float a = 2 * kPi * float(i) / float(ring) + Hash01(seed, i, 1) * 0.5f, out = 0.72f + 0.2f * Hash01(seed, i, 2);
        const Vector3 c{std::cos(a) * out, 0.45f + 0.12f * Hash01(seed, i, 3), std::sin(a) * out * 0.85f};
        const float r = 0.55f + 0.12f * Hash01(seed, i, 4);
        cluster(c, {r, r * 0.85f, r}, Mix(look.leaves, look.light, 0.5f * Hash01(seed, i, 5)), seed * 17 + i);
    }
    cluster({0.15f, 0.85f, -0.1f}, {0.7f, 0.5f, 0.65f}, Mix(look.leaves, look.light, 0.4f), seed * 17 + 8);
    cluster({-0.3f, 1.0f, 0.2f}, {0.45f, 0.4f, 0.45f}, Mix(look.leaves, look.light, 0.7f), seed * 17 + 9);
    for (Vertex& v : m.vertices) {
        v.position.y = std::max(v.position.y, 0.0f);  // no leaves below the ground
        if (look.snow > 0 && v.normal.y > 0.35f)
            v.color = Mix(v.color, {0.92f, 0.94f, 0.97f, 1}, look.snow * std::clamp((v.normal.y - 0.35f) * 2.5f, 0.0f, 1.0f));
    }
    Sway(m, 0.4f);
    return m;
}

// Blades as single triangles with both faces, dark at the root and pale at the tip; normals lean up so
// every blade takes the light like the ground it grows from.
MeshData GrassTuft() {
    MeshData m;
    m.name = "grass_tuft";
    const int blades = 6;
    auto corner = [](Vector3 p, Vector3 n, Color c) {
        Vertex v;
        v.position = p;
        v.normal = n;
        v.color = c;
        v.sway = std::clamp(p.y * 2.0f, 0.0f, 1.0f);
        return v;
    };
    for (int i = 0; i < blades; ++i) {
        const float a = 2 * kPi * float(i) / float(blades) + Hash01(5, i, 1);
        const Vector3 dir{std::cos(a), 0, std::sin(a)}, side{-dir.z, 0, dir.x};
        const Vector3 root = dir * (0.05f * Hash01(5, i, 2));
        const float h = 0.38f + 0.16f * Hash01(5, i, 3), w = 0.035f;
        const Vector3 tip = root + dir * (0.12f + 0.1f * Hash01(5, i, 4)) + Vector3{0, h, 0};
        const Color base{0.62f, 0.64f, 0.6f, 1}, top{1.08f, 1.1f, 0.95f, 1};
        for (float s : {1.0f, -1.0f}) {
            const Vector3 facing = Vector3::Cross(side, Vector3::up()) * s;  // across the blade
            const Vector3 n = (facing * 0.4f + Vector3::up()).normalized();
            Vector3 p = root - side * w, q = root + side * w, r = tip;
            if (Vector3::Dot(Vector3::Cross(q - p, r - p), facing) > 0) std::swap(q, r);
            const uint32_t first = uint32_t(m.vertices.size());
            m.vertices.push_back(corner(p, n, p.y > 0.1f ? top : base));
            m.vertices.push_back(corner(q, n, q.y > 0.1f ? top : base));
            m.vertices.push_back(corner(r, n, r.y > 0.1f ? top : base));
            m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
        }
    }
    m.swaying = true;
    return m;
}

MeshData Fence() {
    MeshData m;
    m.name = "fence";
    Builder b(m);
    Box(b, {0, 0.58f, 0}, {0.07f, 0.58f, 0.07f}, Quaternion::Euler(0, 8, 0), kDarkWood);
    Box(b, {0, 1.17f, 0}, {0.08f, 0.02f, 0.08f}, Quaternion::Euler(0, 8, 0), kWeathered);  // the post's worn top
    Beam(b, {0.02f, 0.42f, 0.08f}, {3.0f, 0.46f, 0.08f}, 0.08f, kWeathered);
    Beam(b, {0.02f, 0.86f, 0.08f}, {3.0f, 0.82f, 0.08f}, 0.09f, Mix(kWeathered, kWood, 0.4f));
    return m;
}

MeshData Hide() {
    MeshData m;
    m.name = "hide";
    Builder b(m);
    const float top = 3.0f;
    // Four splayed legs and the braces between them.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) Beam(b, {x * 1.05f, 0, z * 1.05f}, {x * 0.72f, top, z * 0.72f}, 0.14f, kDarkWood);
    for (float x : {-1.0f, 1.0f}) {
        Beam(b, {x * 0.98f, 0.4f, -0.98f}, {x * 0.76f, 2.6f, 0.76f}, 0.07f, kWood);
        Beam(b, {-0.98f, 0.4f, x * 0.98f}, {0.76f, 2.6f, x * 0.76f}, 0.07f, kWood);
    }
    Box(b, {0, top, 0}, {0.85f, 0.06f, 0.85f}, Quaternion(), kWood);  // the floor
    // The box: a back wall, two side walls and a low front wall with the shooting window above it.
    Box(b, {0, top + 0.7f, -0.8f}, {0.85f, 0.7f, 0.04f}, Quaternion(), kWeathered);
    for (float x : {-1.0f, 1.0f}) Box(b, {x * 0.81f, top + 0.7f, 0}, {0.04f, 0.7f, 0.8f}, Quaternion(), Mix(kWeathered, kWood, 0.3f));
    Box(b, {0, top + 0.45f, 0.8f}, {0.85f, 0.45f, 0.04f}, Quaternion(), kWeathered);
    for (float x : {-1.0f, 1.0f}) Box(b, {x * 0.8f, top + 1.15f, 0.8f}, {0.05f, 0.25f, 0.05f}, Quaternion(), kDarkWood);
    Box(b, {0, top + 1.5f, 0.05f}, {1.0f, 0.05f, 1.05f}, Quaternion::Euler(-10, 0, 0), Color{0.34f, 0.30f, 0.26f, 1});  // the roof
    // The ladder up the back.
    for (float x : {-0.28f, 0.28f}) Beam(b, {x, 0, -1.75f}, {x, top + 0.1f, -0.86f}, 0.07f, kWood);
    for (int r = 1; r <= 6; ++r) {
        const float t = float(r) / 7.0f;
        Box(b, Vector3::Lerp({0, 0, -1.75f}, {0, top + 0.1f, -0.86f}, t), {0.3f, 0.025f, 0.035f}, Quaternion(), kWeathered);
    }
    for (Vertex& v : m.vertices) v.position.y = std::max(v.position.y, 0.0f);  // leaning feet cut flat on the ground
    return m;
}

MeshData Signpost() {
    MeshData m;
    m.name = "signpost";
    Builder b(m);
    for (float x : {-1.0f, 1.0f}) Box(b, {x * 1.0f, 1.3f, 0}, {0.07f, 1.3f, 0.07f}, Quaternion(), kDarkWood);
    // A little gable roof over the board, and a frame round it.
    for (float s : {-1.0f, 1.0f})
        Box(b, {0, 2.62f, s * 0.13f}, {1.5f, 0.025f, 0.17f}, Quaternion::Euler(s * 28.0f, 0, 0), Color{0.34f, 0.30f, 0.26f, 1});
    for (float y : {1.08f, 2.43f}) Box(b, {0, y, 0}, {1.36f, 0.035f, 0.05f}, Quaternion(), kWood);
    return m;
}

}  // namespace

Model BuildProps() {
    Model m = ModelWithTop("props", "Props");
    const BushLook bushes[] = {
        {"meadow", {0.18f, 0.36f, 0.16f, 1}, {0.36f, 0.52f, 0.22f, 1}, 0},
        {"pine", {0.12f, 0.28f, 0.16f, 1}, {0.22f, 0.40f, 0.20f, 1}, 0},
        {"savanna", {0.36f, 0.42f, 0.20f, 1}, {0.54f, 0.54f, 0.26f, 1}, 0},
        {"wetland", {0.22f, 0.40f, 0.20f, 1}, {0.38f, 0.56f, 0.26f, 1}, 0},
        {"snow", {0.14f, 0.26f, 0.20f, 1}, {0.22f, 0.34f, 0.26f, 1}, 0.8f},
        {"autumn", {0.62f, 0.30f, 0.12f, 1}, {0.86f, 0.52f, 0.16f, 1}, 0},
    };
    int seed = 70;
    for (const BushLook& look : bushes) m.meshes.push_back(Bush(look, seed++));
    m.meshes.push_back(GrassTuft());
    m.meshes.push_back(Fence());
    m.meshes.push_back(Hide());
    m.meshes.push_back(Signpost());
    seed = 70;  // the far bushes last, so every mesh of before keeps its place in the file
    for (const BushLook& look : bushes) m.meshes.push_back(Bush(look, seed++, true));
    return m;
}

}  // namespace modelgen
