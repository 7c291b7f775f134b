#include "platform/render/terrain_drawing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/mip_chain.h"
#include "platform/render/texture.h"
#include "platform/render/texture_recipes.h"
#include "platform/scene/assets.h"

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

// Smooth value noise in [0, 1] over world metres, `cell` metres a lattice step.
float Smooth(float x, float z, float cell, uint32_t salt) {
    const float fx = x / cell, fz = z / cell;
    const int x0 = static_cast<int>(std::floor(fx)), z0 = static_cast<int>(std::floor(fz));
    float tx = fx - x0, tz = fz - z0;
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    auto v = [salt](int a, int b) { return GroundJitter(a + static_cast<int>(salt) * 7919, b) * 0.5f + 0.5f; };
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(v(x0, z0), v(x0 + 1, z0), tx),
                                Mathf::LerpUnclamped(v(x0, z0 + 1), v(x0 + 1, z0 + 1), tx), tz);
}

// Ground colour from the palette: hollows to tops by height, darker patches, steep ground bare, and a
// lighter winding track where a band of the noise crosses flat ground.
Color GroundColor(const BiomePalette& pal, Vector3 p, Vector3 n, float height01, int c, int r) {
    Color col = Color::Lerp(pal.low, pal.high, height01);
    col = Color::Lerp(col, pal.patch, Mathf::Clamp01((Smooth(p.x, p.z, 23.0f, 1) - 0.55f) * 4.0f));
    const float track = std::fabs(Smooth(p.x, p.z, 70.0f, 2) - 0.5f);
    col = Color::Lerp(col, pal.path, Mathf::Clamp01((0.035f - track) * 40.0f) * Mathf::Clamp01((n.y - 0.9f) * 12.0f));
    col = Color::Lerp(col, pal.slope, Mathf::Clamp01((1.0f - n.y) * 3.0f));
    const float j = GroundJitter(c, r);
    return {col.r * (1.0f + 0.08f * j), col.g * (1.0f + 0.06f * j), col.b * (1.0f + 0.04f * j), 1.0f};
}
}  // namespace

namespace {
// The grid lines a chunk samples from `first` to `last`: every `step`-th, and always the last.
std::vector<int> SampleLines(int first, int last, int step) {
    std::vector<int> lines;
    for (int k = first; k < last; k += step) lines.push_back(k);
    lines.push_back(last);
    return lines;
}

// A strip hanging `depth` metres below the edge through the vertices `edge` (in order left to right as
// seen from outside the chunk), facing out: it hides the cracks where a finer neighbour's edge bends
// above or below this coarser one's.
void AddSkirt(Mesh& m, const std::vector<uint32_t>& edge, float depth) {
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (uint32_t v : edge) {
        MeshVertex low = m.vertices[v];
        low.position.y -= depth;
        m.vertices.push_back(low);
    }
    for (size_t k = 0; k + 1 < edge.size(); ++k) {
        const uint32_t a = edge[k], b = edge[k + 1], al = first + static_cast<uint32_t>(k), bl = al + 1;
        m.indices.insert(m.indices.end(), {al, bl, b, al, b, a});
    }
}
}  // namespace

TerrainHeightRange HeightRangeOf(const TerrainShape& s) {
    if (s.heights.empty()) return {};
    const auto [lo, hi] = std::minmax_element(s.heights.begin(), s.heights.end());
    return {*lo, std::max(0.5f, *hi - *lo)};
}

namespace {
bool Gridded(const TerrainShape& s) {
    return s.columns >= 2 && s.rows >= 2 && s.heights.size() >= static_cast<size_t>(s.columns) * s.rows;
}

Vector3 GridPoint(const TerrainShape& s, int c, int r) {
    return s.origin + Vector3{c * s.spacing.x, s.HeightAt(c, r), r * s.spacing.y};
}
}  // namespace

std::vector<TerrainChunkSquare> TerrainChunkSquares(const TerrainShape& s, int chunkCells) {
    std::vector<TerrainChunkSquare> squares;
    if (!Gridded(s)) return squares;
    chunkCells = std::max(1, chunkCells);
    for (int r0 = 0; r0 + 1 < s.rows; r0 += chunkCells)
        for (int c0 = 0; c0 + 1 < s.columns; c0 += chunkCells) {
            TerrainChunkSquare q;
            q.c0 = c0;
            q.r0 = r0;
            q.c1 = std::min(s.columns - 1, c0 + chunkCells);
            q.r1 = std::min(s.rows - 1, r0 + chunkCells);
            // The fine chunk's bounds: the box of its grid points.
            q.boundsMin = q.boundsMax = GridPoint(s, c0, r0);
            for (int r = r0; r <= q.r1; ++r)
                for (int c = c0; c <= q.c1; ++c) {
                    const Vector3 p = GridPoint(s, c, r);
                    q.boundsMin = Vector3::Min(q.boundsMin, p);
                    q.boundsMax = Vector3::Max(q.boundsMax, p);
                }
            squares.push_back(q);
        }
    return squares;
}

Mesh BuildTerrainChunk(const TerrainShape& s, const TerrainChunkSquare& q, const BiomePalette& pal, int step,
                       TerrainHeightRange range) {
    step = std::max(1, step);
    const std::vector<int> cols = SampleLines(q.c0, q.c1, step), rows = SampleLines(q.r0, q.r1, step);
    const int w = static_cast<int>(cols.size()), h = static_cast<int>(rows.size());
    Mesh m;
    m.name = "terrain";
    for (int r : rows)
        for (int c : cols) {
            const Vector3 p = GridPoint(s, c, r);
            // Slope from the neighbours on each side.
            float dx = (s.HeightAt(c + 1, r) - s.HeightAt(c - 1, r)) / (2.0f * s.spacing.x);
            float dz = (s.HeightAt(c, r + 1) - s.HeightAt(c, r - 1)) / (2.0f * s.spacing.y);
            Vector3 n = Vector3{-dx, 1.0f, -dz}.normalized();
            const float h01 = (s.HeightAt(c, r) - range.lowest) / range.span;
            m.vertices.push_back({p, n, GroundColor(pal, p, n, h01, c, r), {p.x / 8.0f, p.z / 8.0f}});
        }
    for (int r = 0; r + 1 < h; ++r)
        for (int c = 0; c + 1 < w; ++c) {
            uint32_t a = static_cast<uint32_t>(r * w + c), b = a + 1;
            uint32_t d = static_cast<uint32_t>((r + 1) * w + c), e = d + 1;
            // Seen from above, x runs right and z up the screen, so a -> e -> d turns counter-clockwise.
            m.indices.insert(m.indices.end(), {a, e, d, a, b, e});
        }
    if (step > 1) {
        auto at = [w](int r, int c) { return static_cast<uint32_t>(r * w + c); };
        std::vector<uint32_t> south, north, west, east;
        for (int c = 0; c < w; ++c) south.push_back(at(0, c)), north.push_back(at(h - 1, w - 1 - c));
        for (int r = 0; r < h; ++r) west.push_back(at(h - 1 - r, 0)), east.push_back(at(r, w - 1));
        const float depth = 0.5f + 0.5f * step * std::max(s.spacing.x, s.spacing.y);
        for (auto* edge : {&south, &north, &west, &east}) AddSkirt(m, *edge, depth);
    }
    m.RecalculateBounds();
    return m;
}

std::vector<Mesh> BuildTerrainChunks(const TerrainShape& s, int chunkCells, const BiomePalette& pal, int step) {
    std::vector<Mesh> chunks;
    chunkCells = std::max(1, chunkCells);
    step = std::clamp(step, 1, chunkCells);
    const TerrainHeightRange range = HeightRangeOf(s);
    for (const TerrainChunkSquare& q : TerrainChunkSquares(s, chunkCells))
        chunks.push_back(BuildTerrainChunk(s, q, pal, step, range));
    return chunks;
}

int GroundStepAt(float apparentMetres) {
    // A coarser grid only where its cells stay a few pixels across at 720 lines.
    return apparentMetres < 110.0f ? 1 : apparentMetres < 220.0f ? 2 : 4;
}

namespace {
// One part of the forest: `mesh` placed by `placement` and tinted, of `tree` with its sway `phase`; a kit
// `model` keeps its own sway weights (when it has any), a primitive stand-in's grow with its height.
struct ForestPart {
    const Mesh& mesh;
    const Matrix4& placement;
    Color tint;
    const TreePlacement& tree;
    float phase;
    bool model;
};
using PartVisit = std::function<void(const ForestPart&)>;

void TreeParts(const TreePlacement& t, int kind, Color leaves, Color leaves2, Color bark, float phase, const PartVisit& visit) {
    static const Mesh trunk = MakePrimitive(Primitive::Cylinder, 6);
    static const Mesh cone = MakePrimitive(Primitive::Cone, 7);
    static const Mesh ball = MakePrimitive(Primitive::Sphere, 7);
    const float h = t.height, w = t.width;
    const Quaternion none;
    auto at = [&](float y) { return t.position + Vector3{0, y, 0}; };
    auto part = [&](const Mesh& m, const Matrix4& placement, Color tint) { visit({m, placement, tint, t, phase, false}); };
    if (kind == 0) {  // a pine: two stacked cones
        part(trunk, Matrix4::TRS(at(h * 0.15f), none, {w * 0.12f, h * 0.15f, w * 0.12f}), bark);
        part(cone, Matrix4::TRS(at(h * 0.22f), none, {w, h * 0.5f, w}), leaves);
        part(cone, Matrix4::TRS(at(h * 0.5f), none, {w * 0.72f, h * 0.5f, w * 0.72f}), leaves2);
    } else if (kind == 1) {  // a broadleaf: a tall trunk under two round crowns
        part(trunk, Matrix4::TRS(at(h * 0.25f), none, {w * 0.1f, h * 0.25f, w * 0.1f}), bark);
        part(ball, Matrix4::TRS(at(h * 0.6f), none, {w, h * 0.6f, w}), leaves);
        part(ball, Matrix4::TRS(at(h * 0.78f) + Vector3{w * 0.18f, 0, -w * 0.12f}, none, {w * 0.6f, h * 0.44f, w * 0.6f}),
             leaves2);
    } else {  // an acacia: a bare trunk under a wide flat crown
        part(trunk, Matrix4::TRS(at(h * 0.4f), none, {w * 0.08f, h * 0.4f, w * 0.08f}), bark);
        part(ball, Matrix4::TRS(at(h * 0.86f), none, {w * 1.5f, h * 0.28f, w * 1.5f}), leaves);
    }
}

// The species a tree is, from a fixed number of its position: the first about 45 %, the second 35 %.
int SpeciesOf(float u, size_t count) {
    const int s = u < 0.45f ? 0 : u < 0.8f ? 1 : 2;
    return std::min(s, static_cast<int>(count) - 1);
}

const Mesh* LevelOf(const TreeSpeciesMeshes& species, TreeDetail detail) {
    for (int l = static_cast<int>(detail); l <= static_cast<int>(TreeDetail::Far); ++l)
        if (species.levels[l]) return species.levels[l].get();
    for (int l = static_cast<int>(detail); l >= 0; --l)
        if (species.levels[l]) return species.levels[l].get();
    return nullptr;
}

// Every part of every tree, each its own species (or kind), turn, tint and sway phase.
void ForestParts(const std::vector<TreePlacement>& trees, const BiomePalette& pal, const TreeKit& kit, TreeDetail detail,
                 const PartVisit& visit) {
    for (const auto& t : trees) {
        // No two trees alike: the tint, turn, girth and species (or kind) follow from the position.
        const float j = GroundJitter(static_cast<int>(t.position.x * 3.0f), static_cast<int>(t.position.z * 3.0f));
        const float k = GroundJitter(static_cast<int>(t.position.z * 5.0f), static_cast<int>(t.position.x * 5.0f));
        const float g = GroundJitter(static_cast<int>(t.position.x * 7.0f) + 11, static_cast<int>(t.position.z * 2.0f));
        auto tint = [j](Color c, float amount) {
            return Color{c.r * (1 + amount * j), c.g * (1 + amount * 0.6f * j), c.b * (1 - amount * 0.3f * j), 1};
        };
        const float phase = (j + 1.0f) * 3.1f + (std::abs(static_cast<int>(t.position.x * 13.0f)) % 7);
        const Mesh* model = kit.empty() ? nullptr : LevelOf(kit[SpeciesOf(k * 0.5f + 0.5f, kit.size())], detail);
        if (model) {
            const float across = t.height * (0.9f + 0.12f * j);
            const Matrix4 placement = Matrix4::TRS(t.position, Quaternion::Euler(0, (g + 1.0f) * 180.0f, 0), {across, t.height, across});
            visit({*model, placement, tint(Color::white(), 0.12f), t, phase, true});
            continue;
        }
        const int kind = k > 0.4f ? pal.treeMix : pal.treeKind;
        TreeParts(t, kind, tint(pal.leaves, 0.18f), tint(pal.leaves2, 0.18f), tint(pal.bark, 0.1f), phase, visit);
    }
}

// Appends a part and gives its new vertices the sway weight (uv.y: the model's own, or 0 at the foot to 1
// at the top, growing with the square of the height) and the tree's phase (uv.x).
void AppendSwaying(Mesh& forest, const ForestPart& p) {
    const size_t first = forest.vertices.size();
    forest.Append(p.mesh, p.placement, p.tint);
    bool weighted = false;
    if (p.model)
        for (const MeshVertex& v : p.mesh.vertices) weighted = weighted || v.uv.y > 0.0f;
    for (size_t i = first; i < forest.vertices.size(); ++i) {
        MeshVertex& v = forest.vertices[i];
        const float up = Mathf::Clamp01((v.position.y - p.tree.position.y) / std::max(0.5f, p.tree.height));
        v.uv = {p.phase, weighted ? p.mesh.vertices[i - first].uv.y : up * up};
    }
}
}  // namespace

Mesh BuildForestMesh(const std::vector<TreePlacement>& trees, const BiomePalette& pal, const TreeKit& kit,
                     TreeDetail detail) {
    Mesh forest;
    forest.name = "trees";
    ForestParts(trees, pal, kit, detail, [&](const ForestPart& p) { AppendSwaying(forest, p); });
    forest.RecalculateBounds();
    return forest;
}

std::vector<ForestChunk> BuildForestChunks(const std::vector<TreePlacement>& trees, const BiomePalette& pal,
                                           const TreeKit& kit, float chunkMetres) {
    std::map<std::pair<int, int>, std::vector<TreePlacement>> cells;
    const float size = std::max(1.0f, chunkMetres);
    for (const auto& t : trees)
        cells[{static_cast<int>(std::floor(t.position.x / size)), static_cast<int>(std::floor(t.position.z / size))}]
            .push_back(t);
    std::vector<ForestChunk> chunks;
    for (auto& [cell, group] : cells) {
        // The near level's bounds from its placed points alone: no level is built until it is drawn.
        ForestChunk c;
        bool triangles = false, any = false;
        ForestParts(group, pal, kit, TreeDetail::Near, [&](const ForestPart& p) {
            triangles = triangles || p.mesh.indices.size() >= 3;
            for (const MeshVertex& v : p.mesh.vertices) {
                const Vector3 q = p.placement.MultiplyPoint3x4(v.position);
                c.boundsMin = any ? Vector3::Min(c.boundsMin, q) : q;
                c.boundsMax = any ? Vector3::Max(c.boundsMax, q) : q;
                any = true;
            }
        });
        if (!triangles) continue;
        c.trees = std::move(group);
        chunks.push_back(std::move(c));
    }
    return chunks;
}

const Mesh& ForestChunkLevel(ForestChunk& chunk, TreeDetail detail, const BiomePalette& pal, const TreeKit& kit) {
    // Without models every level is the same stand-in: built once.
    const int l = kit.empty() ? 0 : static_cast<int>(detail);
    if (!chunk.levels[l]) chunk.levels[l] = std::make_shared<Mesh>(BuildForestMesh(chunk.trees, pal, kit, static_cast<TreeDetail>(l)));
    chunk.levels[static_cast<int>(detail)] = chunk.levels[l];
    return *chunk.levels[l];
}

TreeDetail ForestDetailAt(float apparentMetres) {
    if (apparentMetres < 60.0f) return TreeDetail::Near;
    return apparentMetres < 150.0f ? TreeDetail::Low : TreeDetail::Far;
}

TreeKit LoadTreeKit(Engine& engine, const std::string& biome) {
    TreeKit kit;
    const std::string file = "models/trees_" + (IsBiome(biome) ? biome : std::string("meadow")) + ".glb";
    for (int n = 1; n <= 3; ++n) {
        TreeSpeciesMeshes species;
        bool any = false;
        const char* suffix[3] = {"", "_low", "_far"};
        for (int l = 0; l < 3; ++l) {
            std::string error;
            species.levels[l] = LoadAsset<Mesh>(engine, file + "#tree" + std::to_string(n) + suffix[l], error);
            any = any || species.levels[l];
        }
        if (any) kit.push_back(std::move(species));
    }
    return kit;
}

std::shared_ptr<Texture> GroundDetailTexture() {
    std::string error;
    auto source = MakeTextureFromRecipe({{"recipe", "noise"}, {"size", 64}, {"color", {0.5, 0.5, 0.5, 1}},
                                         {"amount", 0.22}, {"scale", 16}, {"seed", 4}},
                                        error);
    if (!source) return nullptr;
    // It covers most of the ground on screen: four times finer and read from its nearest texel, it looks
    // as the 64 x 64 picture read smoothly does, for one texture read per pixel instead of four.
    constexpr int kFiner = 4;
    MipLevel fine = UpsampleTiled(source->pixels.data(), source->width, source->height, kFiner);
    auto t = std::make_shared<Texture>();
    t->width = fine.width;
    t->height = fine.height;
    t->pixels = std::move(fine.rgba);
    t->nearestTexel = true;
    t->name = "ground detail";
    return t;
}

void TerrainDrawing::Collect(Engine& engine, int mask, const std::string& biome, Vector3 camera,
                             const Sink& sink, float zoom) {
    auto views = FindTerrains(engine);
    if (views.empty()) {
        entries_.clear();
        return;
    }
    if (!materialsMade_) {
        groundMaterial_.kind = MaterialKind::Lit;
        forestMaterial_.kind = MaterialKind::Lit;
        forestMaterial_.SetVector("_Sway", {1, 1, 0, 0});  // weights in uv.y
        detailMaterial_.kind = MaterialKind::Lit;
        detailMaterial_.mainTexture = Asset<Texture>(GroundDetailTexture());
        detailMaterial_.mainTextureScale = {3, 3};
        detailMaterial_.SetVector("_Detail", {kDetailDistance, 0, 0, 0});
        materialsMade_ = true;
    }
    for (auto& e : entries_) e.seen = false;
    for (auto& v : views) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == v.key; });
        if (it == entries_.end()) {
            Entry fresh;
            fresh.key = v.key;
            fresh.version = v.version;
            entries_.push_back(std::move(fresh));
            it = entries_.end() - 1;
        }
        it->seen = true;
        if (!it->built || it->version != v.version || it->biome != biome) {
            const BiomePalette pal = PaletteFor(biome);
            TerrainShape shape = v.shape();
            it->ground.clear();
            for (const TerrainChunkSquare& q : TerrainChunkSquares(shape, kGroundChunkCells)) it->ground.push_back({q, {}});
            it->palette = pal;
            it->range = HeightRangeOf(shape);
            if (!kitLoaded_ || kitBiome_ != biome) {
                kit_ = LoadTreeKit(engine, biome);
                std::string error;
                tuft_ = LoadAsset<Mesh>(engine, "models/props.glb#grass_tuft", error);
                kitBiome_ = biome;
                kitLoaded_ = true;
            }
            it->forest = BuildForestChunks(shape.trees, pal, kit_);
            it->tufts = TuftField();
            it->trees = shape.trees;
            it->shape = std::move(shape);
            it->version = v.version;
            it->biome = biome;
            it->built = true;
        }
        it->drawn = (mask >> v.layer) & 1;
        if (!it->drawn) continue;
        const Matrix4 identity;
        for (auto& chunk : it->ground) {
            // Chunks within reach of the detail get the textured material; the rest never sample, and far
            // ones draw a coarser grid. Each level is built the first time it is drawn.
            const TerrainChunkSquare& q = chunk.square;
            const Vector3 nearest = Vector3::Max(q.boundsMin, Vector3::Min(camera, q.boundsMax));
            const float metres = (nearest - camera).magnitude();
            const bool near = metres < kDetailDistance;
            const int step = near ? 1 : GroundStepAt(metres * zoom);
            auto& level = chunk.levels[step == 1 ? 0 : step == 2 ? 1 : 2];
            if (!level) level = std::make_shared<Mesh>(BuildTerrainChunk(it->shape, q, it->palette, step, it->range));
            sink(*level, near ? detailMaterial_ : groundMaterial_, identity);
        }
        if (tuft_)
            it->tufts.Collect(it->shape, camera, *tuft_, PaletteFor(biome), TuftDensity(biome),
                              [&](const Mesh& m) { sink(m, forestMaterial_, identity); });
        for (ForestChunk& chunk : it->forest) {
            const Vector3 nearest = Vector3::Max(chunk.boundsMin, Vector3::Min(camera, chunk.boundsMax));
            const TreeDetail detail = ForestDetailAt((nearest - camera).magnitude() * zoom);
            sink(ForestChunkLevel(chunk, detail, it->palette, kit_), forestMaterial_, identity);
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.seen; }),
                   entries_.end());
}

bool GroundUnder(const TerrainShape& s, Vector3 camera, float clearance, GroundExtent& out) {
    if (s.columns < 2 || s.rows < 2 || s.spacing.x <= 0 || s.spacing.y <= 0 ||
        s.heights.size() < static_cast<size_t>(s.columns) * s.rows)
        return false;
    const float fc = (camera.x - s.origin.x) / s.spacing.x, fr = (camera.z - s.origin.z) / s.spacing.y;
    if (!(fc >= 0 && fr >= 0 && fc <= s.columns - 1 && fr <= s.rows - 1)) return false;
    const int c = static_cast<int>(fc), r = static_cast<int>(fr);
    // The drawn triangles under the camera lie below the highest of their cell's corners.
    const float under = s.origin.y + std::max({s.HeightAt(c, r), s.HeightAt(c + 1, r), s.HeightAt(c, r + 1),
                                               s.HeightAt(c + 1, r + 1)});
    if (camera.y < under + clearance) return false;
    out.minX = s.origin.x;
    out.minZ = s.origin.z;
    out.maxX = s.origin.x + (s.columns - 1) * s.spacing.x;
    out.maxZ = s.origin.z + (s.rows - 1) * s.spacing.y;
    out.lowest = s.origin.y + *std::min_element(s.heights.begin(), s.heights.end());
    return true;
}

void TerrainDrawing::DrawnGround(Vector3 camera, float clearance, std::vector<GroundExtent>& out) const {
    GroundExtent g;
    for (const auto& e : entries_)
        if (e.drawn && GroundUnder(e.shape, camera, clearance, g)) out.push_back(g);
}

void TerrainDrawing::ForEachTree(const std::function<void(const TreePlacement&)>& visit) const {
    for (const auto& e : entries_)
        for (const auto& t : e.trees) visit(t);
}

}  // namespace tg
