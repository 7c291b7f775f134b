/*
 * Builds three boulders by shaping a grid of latitude and longitude points into a lumpy ellipsoid.
 * Hashed radii push the points in and out, points below the ground plane are lifted onto it, and
 * flat facets then join neighbouring rows. Colour is picked per facet from its slope, after the
 * shape is fixed.
 */
#include "rock.h"

#include <algorithm>
#include <cmath>

#include "builder.h"

namespace modelgen {
namespace {

MeshData Rock(const char* name, int seed, Vector3 size) {
    MeshData mesh;
    mesh.name = name;
    Builder b(mesh);
    const int rows = 6, sides = 10;
    const Vector3 centre{0, size.y * 0.45f, 0};
    std::vector<std::vector<Vector3>> p(rows + 1, std::vector<Vector3>(sides));
    for (int k = 0; k <= rows; ++k) {
        const float lat = 3.1415926f * float(k) / float(rows) - 1.5707963f;  // bottom to top
        for (int i = 0; i < sides; ++i) {
            const float lon = 6.2831853f * (float(i) + 0.5f * float(k % 2)) / float(sides);
            // The ten points of a pole row coincide, so they share one radius; separate draws
            // would pull the tip apart in height.
            const float r = (k == 0 || k == rows) ? 0.85f : 0.82f + 0.3f * Hash01(seed, k, i);
            Vector3 q{std::cos(lat) * std::cos(lon) * size.x * 0.5f * r, std::sin(lat) * size.y * 0.5f * r,
                      std::cos(lat) * std::sin(lon) * size.z * 0.5f * r};
            q = centre + q;
            q.y = std::max(q.y, 0.0f);  // sits flat on the ground
            p[k][i] = q;
        }
    }
    const Color stone = Mix(Color{0.5f, 0.49f, 0.46f}, Color{0.58f, 0.55f, 0.5f}, Hash01(seed, 99, 1));
    const Color moss{0.36f, 0.45f, 0.24f};
    auto facet = [&](Vector3 a, Vector3 c, Vector3 d) {
        Vector3 mid = (a + c + d) * (1.0f / 3.0f);
        Vector3 out = mid - centre;
        Vector3 n = Vector3::Cross(c - a, d - a).normalized();
        if (Vector3::Dot(n, out) < 0) n = n * -1.0f;
        // Moss starts at n.y 0.55 and is full from 0.95: n.y 0.75 gives up = 0.5 and a moss weight
        // of 0.4. The flip above matters, since an inward normal would put moss underneath.
        const float up = std::clamp((n.y - 0.55f) * 2.5f, 0.0f, 1.0f);
        b.Tri(a, c, d, out, Mix(stone, moss, up * 0.8f), Bind{});
    };
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            facet(p[k][i], p[k][j], p[k + 1][i]);
            facet(p[k][j], p[k + 1][j], p[k + 1][i]);
        }
    return mesh;
}

}  // namespace

Model BuildRocks() {
    Model m = ModelWithTop("rocks", "Rocks");
    m.meshes.push_back(Rock("rock_a", 1, {1.0f, 0.72f, 0.85f}));
    m.meshes.push_back(Rock("rock_b", 2, {1.1f, 0.55f, 0.9f}));
    m.meshes.push_back(Rock("rock_c", 3, {0.8f, 0.85f, 0.75f}));
    return m;
}

}  // namespace modelgen
