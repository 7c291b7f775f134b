#include "platform/render/terrain_drawing.h"

#include <algorithm>

#include "platform/render/texture_recipes.h"

namespace tg {

float TerrainShape::HeightAt(int c, int r) const {
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return heights[static_cast<size_t>(r) * columns + c];
}

namespace {
// A fixed value in [-1, 1] per grid point: the ground's mottling lives in the vertex colours, since a
// texture lookup per pixel is what a software renderer pays for most.
float GroundJitter(int c, int r) {
    uint32_t h = static_cast<uint32_t>(c) * 73856093u ^ static_cast<uint32_t>(r) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}
}  // namespace

std::vector<Mesh> BuildTerrainChunks(const TerrainShape& s, int chunkCells) {
    std::vector<Mesh> chunks;
    if (s.columns < 2 || s.rows < 2 || s.heights.size() < static_cast<size_t>(s.columns) * s.rows) return chunks;
    chunkCells = std::max(1, chunkCells);
    const Color grass{0.42f, 0.58f, 0.26f, 1.0f}, earth{0.48f, 0.42f, 0.30f, 1.0f};
    for (int r0 = 0; r0 + 1 < s.rows; r0 += chunkCells)
        for (int c0 = 0; c0 + 1 < s.columns; c0 += chunkCells) {
            const int r1 = std::min(s.rows - 1, r0 + chunkCells), c1 = std::min(s.columns - 1, c0 + chunkCells);
            const int w = c1 - c0 + 1;
            Mesh m;
            m.name = "terrain";
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    Vector3 p = s.origin + Vector3{c * s.spacing.x, s.HeightAt(c, r), r * s.spacing.y};
                    // Slope from the neighbours on each side.
                    float dx = (s.HeightAt(c + 1, r) - s.HeightAt(c - 1, r)) / (2.0f * s.spacing.x);
                    float dz = (s.HeightAt(c, r + 1) - s.HeightAt(c, r - 1)) / (2.0f * s.spacing.y);
                    Vector3 n = Vector3{-dx, 1.0f, -dz}.normalized();
                    // Steeper ground turns browner.
                    Color col = Color::Lerp(grass, earth, Mathf::Clamp01((1.0f - n.y) * 3.0f));
                    const float j = GroundJitter(c, r);
                    col = {col.r * (1.0f + 0.10f * j), col.g * (1.0f + 0.07f * j), col.b * (1.0f + 0.04f * j), 1.0f};
                    m.vertices.push_back({p, n, col, {p.x / 8.0f, p.z / 8.0f}});
                }
            for (int r = 0; r < r1 - r0; ++r)
                for (int c = 0; c < c1 - c0; ++c) {
                    uint32_t a = static_cast<uint32_t>(r * w + c), b = a + 1;
                    uint32_t d = static_cast<uint32_t>((r + 1) * w + c), e = d + 1;
                    // Seen from above, x runs right and z up the screen, so a -> e -> d turns counter-clockwise.
                    m.indices.insert(m.indices.end(), {a, e, d, a, b, e});
                }
            m.RecalculateBounds();
            chunks.push_back(std::move(m));
        }
    return chunks;
}

Mesh BuildForestMesh(const std::vector<TreePlacement>& trees) {
    Mesh forest;
    forest.name = "trees";
    static const Mesh trunk = MakePrimitive(Primitive::Cylinder, 6);
    static const Mesh crown = MakePrimitive(Primitive::Cone, 7);
    const Color bark{0.36f, 0.25f, 0.16f, 1}, leaves{0.16f, 0.34f, 0.17f, 1}, leaves2{0.20f, 0.40f, 0.20f, 1};
    for (const auto& t : trees) {
        float h = t.height, w = t.width;
        Quaternion none;
        // Trunk: a fifth of the height below the crown (the cylinder primitive is 2 high, centred).
        forest.Append(trunk, Matrix4::TRS(t.position + Vector3{0, h * 0.15f, 0}, none, {w * 0.12f, h * 0.15f, w * 0.12f}),
                      bark);
        forest.Append(crown, Matrix4::TRS(t.position + Vector3{0, h * 0.22f, 0}, none, {w, h * 0.5f, w}), leaves);
        forest.Append(crown, Matrix4::TRS(t.position + Vector3{0, h * 0.5f, 0}, none, {w * 0.72f, h * 0.5f, w * 0.72f}),
                      leaves2);
    }
    forest.RecalculateBounds();
    return forest;
}

void TerrainDrawing::Collect(const Engine& engine, int mask, const Sink& sink) {
    auto views = FindTerrains(engine);
    if (views.empty()) {
        entries_.clear();
        return;
    }
    if (!materialsMade_) {
        std::string error;
        groundMaterial_.kind = MaterialKind::Lit;
        forestMaterial_.kind = MaterialKind::Lit;
        materialsMade_ = true;
    }
    for (auto& e : entries_) e.seen = false;
    for (auto& v : views) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == v.key; });
        if (it == entries_.end()) {
            entries_.push_back({v.key, v.version, {}, nullptr, false, false});
            it = entries_.end() - 1;
        }
        it->seen = true;
        if (!it->built || it->version != v.version) {
            TerrainShape shape = v.shape();
            it->ground.clear();
            for (auto& chunk : BuildTerrainChunks(shape)) it->ground.push_back(std::make_shared<Mesh>(std::move(chunk)));
            it->forest = std::make_shared<Mesh>(BuildForestMesh(shape.trees));
            it->version = v.version;
            it->built = true;
        }
        if (!((mask >> v.layer) & 1)) continue;
        const Matrix4 identity;
        for (auto& chunk : it->ground) sink(*chunk, groundMaterial_, identity);
        if (!it->forest->indices.empty()) sink(*it->forest, forestMaterial_, identity);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.seen; }),
                   entries_.end());
}

}  // namespace tg
