#include "platform/render/blob_shadow_quad.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/terrain.h"

namespace tg {

namespace {
// The higher of the two ways to split the cell under (x, z) into triangles: the collider's and the drawn
// ground's cut their cells along opposite diagonals, and a disc must clear whichever is drawn.
float UpperGround(const Terrain& t, float x, float z) {
    const Vector3 o = t.GridPoint(0, 0), step = t.GridPoint(1, 1) - o;
    const float gx = std::clamp((x - o.x) / step.x, 0.0f, static_cast<float>(t.resolutionX() - 1));
    const float gz = std::clamp((z - o.z) / step.z, 0.0f, static_cast<float>(t.resolutionZ() - 1));
    const int c = std::min(static_cast<int>(gx), t.resolutionX() - 2), r = std::min(static_cast<int>(gz), t.resolutionZ() - 2);
    const float fx = gx - c, fz = gz - r;
    const float h00 = t.HeightAt(c, r), h10 = t.HeightAt(c + 1, r), h01 = t.HeightAt(c, r + 1), h11 = t.HeightAt(c + 1, r + 1);
    const float across = fx + fz <= 1.0f ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                                         : h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
    const float along = fx >= fz ? h00 + (h10 - h00) * fx + (h11 - h10) * fz : h00 + (h11 - h01) * fx + (h01 - h00) * fz;
    return o.y - t.HeightAt(0, 0) + std::max(across, along);
}
}  // namespace

GroundHeight SceneGround(const Engine& engine) {
    std::vector<const Terrain*> terrains;
    for (const Terrain* t : Terrain::Live(engine))
        if (t->isActiveAndEnabled() && t->resolutionX() >= 2 && t->resolutionZ() >= 2) terrains.push_back(t);
    return [terrains](float x, float z, float& y) {
        for (const Terrain* t : terrains) {
            const Vector3 lo = t->GridPoint(0, 0), hi = t->GridPoint(t->resolutionX() - 1, t->resolutionZ() - 1);
            if (x < lo.x || x > hi.x || z < lo.z || z > hi.z) continue;
            y = UpperGround(*t, x, z);
            return true;
        }
        return false;
    };
}

int BlobShadowCells(float radius) { return std::clamp(static_cast<int>(std::ceil(radius * 2.0f / 0.9f)), 2, 6); }

void AppendBlobShadow(std::vector<MeshVertex>& out, Vector3 foot, float radius, float opacity, const GroundHeight& ground) {
    // How far the ground may be from the foot and still carry the disc: a slope across the disc, not a drop.
    const float reach = 0.5f + radius;
    const int n = BlobShadowCells(radius);
    std::vector<Vector3> grid((n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            Vector3 p = foot + Vector3{(2.0f * i / n - 1) * radius, 0, (2.0f * j / n - 1) * radius};
            float y = 0;
            if (ground && ground(p.x, p.z, y) && std::fabs(y - foot.y) <= reach) p.y = y;
            grid[j * (n + 1) + i] = p + Vector3{0, kShadowLift, 0};
        }
    const Color k{0, 0, 0, opacity};
    auto corner = [&](int i, int j) {
        return MeshVertex{grid[j * (n + 1) + i], Vector3::up(), k,
                          {static_cast<float>(i) / n, static_cast<float>(j) / n}};
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            out.insert(out.end(), {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j), corner(i + 1, j + 1),
                                   corner(i, j + 1)});
}

}  // namespace tg
