#pragma once
// Terrain drawing: turns a heightfield and its tree placements into static meshes (lit ground coloured by
// the biome's palette, by height and slope, with darker patches and light tracks; and the biome's generated
// trees merged per chunk of ground, at three levels of detail, swaying in the wind), rebuilt only when the
// terrain's data or the biome changes. The
// ground chunks near the camera carry a fine detail texture that fades out with distance. Render-module
// internal.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/ground_cover.h"
#include "platform/render/grass_tufts.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_look.h"

namespace tg {

class Engine;
struct Texture;

struct TreePlacement {
    Vector3 position;   // world, base of the trunk
    float height = 6;   // metres
    float width = 2.5f; // crown diameter, metres
};

// A heightfield: columns x rows samples, `spacing` metres apart in x (columns) and z (rows), row-major,
// heights in metres, sample (0, 0) at `origin`.
struct TerrainShape {
    int columns = 0, rows = 0;
    Vector2 spacing{1, 1};
    Vector3 origin;
    std::vector<float> heights;
    std::vector<TreePlacement> trees;
    float HeightAt(int column, int row) const;
};

// Ground meshes in world space, vertex normals from neighbouring samples, uv = metres / 8, cut into square
// chunks of `chunkCells` cells (neighbouring chunks share their edge samples) so cameras cull what they
// cannot see. Colours from `palette`: low to high by the terrain's own height range, steep ground bare.
// With `step` above 1 a chunk samples only every step-th grid line (and its last) over the same square,
// and carries skirts: strips hanging below its four edges, facing out, that hide the cracks along a finer
// neighbour.
std::vector<Mesh> BuildTerrainChunks(const TerrainShape& shape, int chunkCells = 16,
                                     const BiomePalette& palette = PaletteFor("meadow"), int step = 1);
// The same one chunk at a time: the grid lines a chunk spans (columns c0-c1, rows r0-r1) with its fine
// level's bounds, in BuildTerrainChunks' order, and one chunk's mesh at `step`, coloured over `range`.
struct TerrainChunkSquare {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    Vector3 boundsMin, boundsMax;
};
struct TerrainHeightRange {
    float lowest = 0, span = 0.5f;  // span at least half a metre
};
TerrainHeightRange HeightRangeOf(const TerrainShape& shape);
std::vector<TerrainChunkSquare> TerrainChunkSquares(const TerrainShape& shape, int chunkCells);
Mesh BuildTerrainChunk(const TerrainShape& shape, const TerrainChunkSquare& square, const BiomePalette& palette,
                       int step, TerrainHeightRange range);
// The grid step a ground chunk is drawn at when its nearest point is this apparent distance away (metres,
// scaled by the camera's zoom): 1, 2 or 4.
int GroundStepAt(float apparentMetres);
// Trees come in three levels of detail: the full model near, a low-poly one further out, and two crossed
// cards cut to the tree's outline far away.
enum class TreeDetail { Near = 0, Low = 1, Far = 2 };
// One species' meshes at unit height (foot at the origin, top at y = 1, TEXCOORD_0.y the sway weight);
// a missing level takes the next coarser one, a species with none is skipped.
struct TreeSpeciesMeshes {
    std::array<std::shared_ptr<const Mesh>, 3> levels;
};
// A biome's species, the first the most common (about 45 %, 35 %, 20 %). Empty: primitive stand-ins.
using TreeKit = std::vector<TreeSpeciesMeshes>;
// The generated models of a biome, `models/trees_<biome>.glb#treeN`, `#treeN_low`, `#treeN_far`.
TreeKit LoadTreeKit(Engine& engine, const std::string& biome);

// Every tree merged into one world-space mesh, each its own species, turn, tint and sway phase, its top at
// base + height. Without a kit the palette's kind is built from primitives (pines: two cones; broadleaves:
// two round crowns; acacias: one flat crown). uv.x holds the tree's sway phase, uv.y its sway weight (the
// model's own, or growing with the square of the height: 0 at the foot, 1 at the top).
Mesh BuildForestMesh(const std::vector<TreePlacement>& trees, const BiomePalette& palette = PaletteFor("meadow"),
                     const TreeKit& kit = {}, TreeDetail detail = TreeDetail::Near);

// The forest cut into square chunks of the ground (so cameras cull what they cannot see), with the near
// level's bounds; the renderer picks a level per chunk by its distance, and ForestChunkLevel builds each
// level the first time it is asked for.
struct ForestChunk {
    std::array<std::shared_ptr<Mesh>, 3> levels;
    Vector3 boundsMin, boundsMax;
    std::vector<TreePlacement> trees;
};
constexpr float kForestChunkMetres = 32.0f;
std::vector<ForestChunk> BuildForestChunks(const std::vector<TreePlacement>& trees, const BiomePalette& palette,
                                           const TreeKit& kit, float chunkMetres = kForestChunkMetres);
// The chunk's mesh at `detail`, built from the same palette and kit on first use (without a kit every level
// is the near one's stand-in).
const Mesh& ForestChunkLevel(ForestChunk& chunk, TreeDetail detail, const BiomePalette& palette, const TreeKit& kit);
// The level a chunk shows at this apparent distance (metres, scaled by the camera's zoom) of its nearest point.
TreeDetail ForestDetailAt(float apparentMetres);

// The scene's terrains as TerrainShapes, with the layer of their object and a version that changes when the
// data does, read from the physics module's Terrain components (terrain_source.cpp).
struct TerrainView {
    uint64_t key = 0;  // the component's handle (index and generation), so a new terrain never reuses a mesh
    int layer = 0;
    uint64_t version = 0;
    std::function<TerrainShape()> shape;
};
std::vector<TerrainView> FindTerrains(const Engine& engine);

// The square and lowest height of `shape` when `camera` stands over it at least `clearance` metres above
// the ground under it (else false): the sky may then leave out what that ground hides (ground_cover.h).
bool GroundUnder(const TerrainShape& shape, Vector3 camera, float clearance, GroundExtent& out);

// The ground's detail: a grey noise about one half, tiled, stored four times finer than its 64 x 64 source and
// read from its nearest texel (Texture::nearestTexel).
std::shared_ptr<Texture> GroundDetailTexture();

class TerrainDrawing {
public:
    using Sink = std::function<void(const Mesh&, const Material&, const Matrix4&)>;
    // Metres from the camera within which the ground shows its detail texture.
    static constexpr float kDetailDistance = 45.0f;
    static constexpr int kGroundChunkCells = 16;
    // Hands every terrain mesh in a culled layer to `sink`, building meshes that are missing or stale (or
    // of another biome); chunks near `camera` come with the detail material, forest chunks at the level of
    // detail of their distance times `zoom` (the camera's apparent distance of one metre).
    void Collect(Engine& engine, int cullingMask, const std::string& biome, Vector3 camera, const Sink& sink,
                 float zoom = 1.0f);
    // Grass tufts (models/props.glb#grass_tuft) come with the ground near the camera (grass_tufts.h).
    // Every tree of the terrains collected last (for their blob shadows).
    void ForEachTree(const std::function<void(const TreePlacement&)>& visit) const;
    // The ground of the terrains the last Collect drew that `camera` stands at least `clearance` metres
    // above (ground_cover.h: the sky leaves out what they surely hide).
    void DrawnGround(Vector3 camera, float clearance, std::vector<GroundExtent>& out) const;  // appends

private:
    struct Entry {
        uint64_t key = 0;
        uint64_t version = 0;
        struct GroundChunk {
            TerrainChunkSquare square;
            std::array<std::shared_ptr<Mesh>, 3> levels;  // at steps 1, 2 and 4, each built when first drawn
        };
        std::vector<GroundChunk> ground;
        BiomePalette palette;
        TerrainHeightRange range;
        std::vector<ForestChunk> forest;
        TuftField tufts;
        TerrainShape shape;
        std::vector<TreePlacement> trees;
        std::string biome;
        bool built = false;
        bool seen = false;
        bool drawn = false;  // in the culling mask of the last Collect
    };
    std::vector<Entry> entries_;
    Material groundMaterial_, detailMaterial_, forestMaterial_;
    bool materialsMade_ = false;
    TreeKit kit_;
    std::shared_ptr<const Mesh> tuft_;
    std::string kitBiome_;
    bool kitLoaded_ = false;
};

}  // namespace tg
