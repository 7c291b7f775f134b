#pragma once
// Grass tufts over the ground near the camera: the tuft model scattered on a jittered world grid, stood on
// the heightfield, each turned and sized its own way and tinted by the biome's grass, one mesh per 8 m
// square. Only the squares within 14 m of a camera standing near the ground are built and drawn: on llvmpipe
// every tuft's triangles cost even when they cover a few pixels, so a field to the horizon would take a
// third of the frame. Render-module internal.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/render/mesh.h"
#include "platform/render/scene_look.h"

namespace tg {

struct TerrainShape;

// Tufts a square metre grows in this biome (none on snow).
float TuftDensity(const std::string& biome);

// The tufts over the part of `shape` between `lo` and `hi` (x and z), `perSquareMetre` of them on flat
// and gentle ground (none on steep banks), `tuft` a model at y = 0 whose uv.y holds its sway weights.
// uv.x is a phase per tuft.
Mesh BuildTuftPatch(const TerrainShape& shape, Vector3 lo, Vector3 hi, const Mesh& tuft, const BiomePalette& palette,
                    float perSquareMetre);

class TuftField {
public:
    static constexpr float kCell = 8.0f, kReach = 14.0f, kKeep = 60.0f, kAboveGround = 12.0f;
    // Hands the squares of tufts near `camera` to `sink` (building missing ones, dropping far ones);
    // nothing for a camera more than kAboveGround metres over the ground.
    void Collect(const TerrainShape& shape, Vector3 camera, const Mesh& tuft, const BiomePalette& palette,
                 float perSquareMetre, const std::function<void(const Mesh&)>& sink);
    size_t built() const { return cells_.size(); }

private:
    std::map<std::pair<int, int>, std::shared_ptr<Mesh>> cells_;
};

}  // namespace tg
