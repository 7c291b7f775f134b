#pragma once
// Terrain drawing: turns a heightfield and its tree placements into static meshes (lit ground coloured by
// the biome's palette, by height and slope, with darker patches and light tracks; and every tree merged into
// one low-poly mesh that sways in the wind), rebuilt only when the terrain's data or the biome changes. The
// ground chunks near the camera carry a fine detail texture that fades out with distance. Render-module
// internal.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_look.h"

namespace tg {

class Engine;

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
std::vector<Mesh> BuildTerrainChunks(const TerrainShape& shape, int chunkCells = 16,
                                     const BiomePalette& palette = PaletteFor("meadow"));
// Every tree merged into one world-space mesh, each of the palette's kind (pines: two cones; broadleaves: two
// round crowns; acacias: one flat crown) with its own tint, its top at base + height. uv.x holds the tree's
// sway phase, uv.y its sway weight (0 at the foot, 1 at the top).
Mesh BuildForestMesh(const std::vector<TreePlacement>& trees, const BiomePalette& palette = PaletteFor("meadow"));

// The scene's terrains as TerrainShapes, with the layer of their object and a version that changes when the
// data does, read from the physics module's Terrain components (terrain_source.cpp).
struct TerrainView {
    uint64_t key = 0;  // the component's handle (index and generation), so a new terrain never reuses a mesh
    int layer = 0;
    uint64_t version = 0;
    std::function<TerrainShape()> shape;
};
std::vector<TerrainView> FindTerrains(const Engine& engine);

class TerrainDrawing {
public:
    using Sink = std::function<void(const Mesh&, const Material&, const Matrix4&)>;
    // Metres from the camera within which the ground shows its detail texture.
    static constexpr float kDetailDistance = 45.0f;
    // Hands every terrain mesh in a culled layer to `sink`, building meshes that are missing or stale (or
    // of another biome); chunks near `camera` come with the detail material.
    void Collect(const Engine& engine, int cullingMask, const std::string& biome, Vector3 camera, const Sink& sink);
    // Every tree of the terrains collected last (for their blob shadows).
    void ForEachTree(const std::function<void(const TreePlacement&)>& visit) const;

private:
    struct Entry {
        uint64_t key = 0;
        uint64_t version = 0;
        std::vector<std::shared_ptr<Mesh>> ground;
        std::shared_ptr<Mesh> forest;
        std::vector<TreePlacement> trees;
        std::string biome;
        bool built = false;
        bool seen = false;
    };
    std::vector<Entry> entries_;
    Material groundMaterial_, detailMaterial_, forestMaterial_;
    bool materialsMade_ = false;
};

}  // namespace tg
