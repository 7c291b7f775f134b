/*
 * Scatters turned, sized and tinted copies of a tuft model over a heightfield and caches them as
 * one mesh per square round the camera. Collect drops far squares, builds those in reach that it
 * lacks, and hands the non-empty ones to the sink. Each random choice is a hash of the world grid
 * point, so a square rebuilt from the same inputs comes out identical.
 */
#include "platform/render/grass_tufts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/terrain_drawing.h"

namespace tg {
namespace {

// A fixed number in [0, 1) per grid point and salt.
float Hash(int a, int b, int salt) {
    // Unsigned arithmetic wraps, so negative grid points hash as well as positive ones.
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 static_cast<uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Sixteen bits over 65536 reach at most 65535/65536, so the result stays below 1.
    return static_cast<float>(h & 0xffff) / 65536.0f;
}

// Height and slope (the normal's y) under a point, bilinear between the samples.
float GroundAt(const TerrainShape& s, float x, float z, float& upness) {
    const float fc = (x - s.origin.x) / s.spacing.x, fr = (z - s.origin.z) / s.spacing.y;
    const int c = static_cast<int>(std::floor(fc)), r = static_cast<int>(std::floor(fr));
    const float tc = fc - c, tr = fr - r;
    const float h00 = s.HeightAt(c, r), h10 = s.HeightAt(c + 1, r), h01 = s.HeightAt(c, r + 1), h11 = s.HeightAt(c + 1, r + 1);
    const float dx = ((h10 - h00) * (1 - tr) + (h11 - h01) * tr) / s.spacing.x;
    const float dz = ((h01 - h00) * (1 - tc) + (h11 - h10) * tc) / s.spacing.y;
    // A rise of 0.54 m per metre gives 1 / sqrt(1 + 0.29), about 0.88, which is where
    // BuildTuftPatch stops planting.
    upness = 1.0f / std::sqrt(1.0f + dx * dx + dz * dz);
    return s.origin.y + Mathf::LerpUnclamped(Mathf::LerpUnclamped(h00, h10, tc), Mathf::LerpUnclamped(h01, h11, tc), tr);
}

}  // namespace

float TuftDensity(const std::string& biome) {
    if (biome == "snow") return 0.0f;
    return biome == "savanna" ? 0.2f : 0.15f;
}

Mesh BuildTuftPatch(const TerrainShape& s, Vector3 lo, Vector3 hi, const Mesh& tuft, const BiomePalette& pal,
                    float perSquareMetre) {
    Mesh patch;
    patch.name = "grass tufts";
    if (perSquareMetre <= 0 || tuft.vertices.empty() || s.columns < 2 || s.rows < 2) return patch;
    const float step = 1.0f / std::sqrt(perSquareMetre);
    // Both ends round down and the upper one is left out, so patches sharing an edge split the
    // grid points between them: at 0.2 per square metre the step is 2.24 m, and an edge at x = 8
    // leaves columns up to 2 to one patch and 3 onwards to the next.
    const int c0 = static_cast<int>(std::floor(lo.x / step)), c1 = static_cast<int>(std::floor(hi.x / step));
    const int r0 = static_cast<int>(std::floor(lo.z / step)), r1 = static_cast<int>(std::floor(hi.z / step));
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            // A world grid, so neighbouring chunks never double a tuft on their shared edge.
            const float x = (c + Hash(c, r, 1)) * step, z = (r + Hash(c, r, 2)) * step;
            float upness = 0;
            const float y = GroundAt(s, x, z, upness);
            if (upness < 0.88f || Hash(c, r, 3) < 0.25f) continue;  // bare banks, and gaps in the grass
            const float size = 0.75f + 0.7f * Hash(c, r, 4), turn = Hash(c, r, 5) * 6.2831853f;
            const float cs = std::cos(turn), sn = std::sin(turn);
            const Color tint = Color::Lerp(pal.low, pal.high, Hash(c, r, 6)) * 1.05f;
            const uint32_t base = static_cast<uint32_t>(patch.vertices.size());
            // v is a copy, so the shared model stays unchanged. The size is the same on all axes,
            // so the normal needs only the turn.
            for (MeshVertex v : tuft.vertices) {
                const Vector3 p = v.position, n = v.normal;
                v.position = {x + (p.x * cs - p.z * sn) * size, y + p.y * size, z + (p.x * sn + p.z * cs) * size};
                v.normal = {n.x * cs - n.z * sn, n.y, n.x * sn + n.z * cs};
                v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, 1};
                v.uv = {Hash(c, r, 7) * 6.28f, v.uv.y};
                patch.vertices.push_back(v);
            }
            for (uint32_t i : tuft.indices) patch.indices.push_back(base + i);
        }
    patch.RecalculateBounds();
    return patch;
}

void TuftField::Collect(const TerrainShape& s, Vector3 camera, const Mesh& tuft, const BiomePalette& pal,
                        float perSquareMetre, const std::function<void(const Mesh&)>& sink) {
    // Dropping comes before the early returns, so far squares are freed even when nothing is
    // drawn. A square in reach has its centre at most 14 + 5.7 m away, well inside kKeep, so none
    // is dropped and rebuilt in one call.
    for (auto it = cells_.begin(); it != cells_.end();) {
        const Vector3 centre{(it->first.first + 0.5f) * kCell, 0, (it->first.second + 0.5f) * kCell};
        const float away = Vector2{centre.x - camera.x, centre.z - camera.z}.magnitude();
        it = away > kKeep ? cells_.erase(it) : std::next(it);
    }
    if (perSquareMetre <= 0 || s.columns < 2 || s.rows < 2) return;
    const Vector3 lo = s.origin, hi = s.origin + Vector3{(s.columns - 1) * s.spacing.x, 0, (s.rows - 1) * s.spacing.y};
    if (camera.x < lo.x - kReach || camera.x > hi.x + kReach || camera.z < lo.z - kReach || camera.z > hi.z + kReach) return;
    float upness = 0;
    if (camera.y - GroundAt(s, std::clamp(camera.x, lo.x, hi.x), std::clamp(camera.z, lo.z, hi.z), upness) > kAboveGround)
        return;
    const int c0 = static_cast<int>(std::floor((camera.x - kReach) / kCell)), c1 = static_cast<int>(std::floor((camera.x + kReach) / kCell));
    const int r0 = static_cast<int>(std::floor((camera.z - kReach) / kCell)), r1 = static_cast<int>(std::floor((camera.z + kReach) / kCell));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const Vector3 cellLo{std::max(lo.x, c * kCell), 0, std::max(lo.z, r * kCell)};
            const Vector3 cellHi{std::min(hi.x, (c + 1) * kCell), 0, std::min(hi.z, (r + 1) * kCell)};
            if (cellLo.x >= cellHi.x || cellLo.z >= cellHi.z) continue;  // off the terrain
            // The square's nearest point to the camera; inside the square the distance is 0.
            const float nx = std::clamp(camera.x, cellLo.x, cellHi.x), nz = std::clamp(camera.z, cellLo.z, cellHi.z);
            if (Vector2{nx - camera.x, nz - camera.z}.magnitude() > kReach) continue;
            // The key is only the square, so a cached mesh keeps the terrain, model, palette and
            // density of its first build, whatever later calls pass.
            std::shared_ptr<Mesh>& cell = cells_[{c, r}];
            if (!cell) cell = std::make_shared<Mesh>(BuildTuftPatch(s, cellLo, cellHi, tuft, pal, perSquareMetre));
            // A square without tufts stays cached as an empty mesh, so it is not built again on
            // each call.
            if (!cell->indices.empty()) sink(*cell);
        }
}

}  // namespace tg
