#pragma once
// Terrain drawing: turns a heightfield and its tree placements into two static meshes (grass-coloured lit
// ground with a subtle noise texture, and every tree merged into one low-poly mesh), rebuilt only when the
// terrain's data changes. Render-module internal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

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
// cannot see.
std::vector<Mesh> BuildTerrainChunks(const TerrainShape& shape, int chunkCells = 16);
// Every tree as a trunk cylinder under two crown cones, merged into one world-space mesh.
Mesh BuildForestMesh(const std::vector<TreePlacement>& trees);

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
    // Hands every terrain mesh in a culled layer to `sink`, building meshes that are missing or stale.
    void Collect(const Engine& engine, int cullingMask, const Sink& sink);

private:
    struct Entry {
        uint64_t key = 0;
        uint64_t version = 0;
        std::vector<std::shared_ptr<Mesh>> ground;
        std::shared_ptr<Mesh> forest;
        bool built = false;
        bool seen = false;
    };
    std::vector<Entry> entries_;
    Material groundMaterial_, forestMaterial_;
    bool materialsMade_ = false;
};

}  // namespace tg
