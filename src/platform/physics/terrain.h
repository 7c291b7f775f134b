#pragma once
// A terrain: a height grid over sizeX x sizeZ metres from the object's position (its corner, extending along
// +x and +z), made from a procedural recipe (seed, octaves) or a grey PNG height image, with trees scattered
// by density and seed. It owns a TerrainCollider (heightfield) on its object and one capsule collider per tree,
// on child objects tagged "scene". The renderer reads heights(), resolutionX/Z and trees() to draw it.
// Generated when created (Awake); Generate() again after changing fields in code.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace tg {

struct TreeInstance {
    Vector3 position;  // world, the foot of the trunk on the ground
    float height = 8.0f;
    float radius = 0.4f;  // trunk radius, metres
};

class Terrain : public Behaviour {
public:
    float sizeX = 200.0f;       // metres
    float sizeZ = 200.0f;
    float heightScale = 10.0f;  // metres between the lowest and highest possible ground
    int resolution = 129;       // samples per side (procedural); an image sets its own
    int seed = 1;
    int octaves = 4;
    float featureSize = 60.0f;  // metres across the broadest hills
    std::string heightImage;    // PNG under the content folder; grey 0 = lowest, white = heightScale
    float treeDensity = 0.0f;   // trees per hectare (10,000 m²)
    int treeSeed = 7;
    float treeHeightMin = 6.0f;
    float treeHeightMax = 12.0f;
    float treeRadius = 0.4f;
    bool generateTrees = true;

    // Sane ranges: a size over 100 km, a height scale over 10 km, a resolution outside 2..4097 or more than
    // 100,000 trees is a scene problem; such a value falls back to a usable one (sizes and height scale to
    // the nearest bound, a resolution to 129, a density to the tree cap), a value that is not a number to
    // the default.
    static constexpr float kMaxSize = 100000.0f, kMaxHeightScale = 10000.0f;
    static constexpr int kMinResolution = 2, kMaxResolution = 4097, kMaxTrees = 100000;

    void fields(Fields& f) override;
    void CheckFields(std::vector<std::pair<std::string, std::string>>& problems) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The live (enabled, active) terrains of an engine, for the renderer: no scene walk per frame.
    static std::vector<Terrain*> Live(const Engine& engine);
    // The first of them, or nullptr: for a look-up every frame (an animal's ground), without a list.
    static Terrain* FirstLive(const Engine& engine);

    // Rebuilds heights, trees and colliders from the fields. False (with a log line) on a bad image.
    bool Generate();
    // Replaces the heights (metres above the object's y, row-major: index = z * resolutionX + x).
    void SetHeights(int resX, int resZ, std::vector<float> heights);

    // Ground height in world y under a world point (clamped to the terrain's area).
    float SampleHeight(Vector3 worldPos) const;
    Vector3 NormalAt(Vector3 worldPos) const;

    // Render data.
    const std::vector<float>& heights() const { return heights_; }
    int resolutionX() const { return resX_; }
    int resolutionZ() const { return resZ_; }
    float HeightAt(int ix, int iz) const { return heights_[static_cast<size_t>(iz) * resX_ + ix]; }
    // World position of grid sample (ix, iz).
    Vector3 GridPoint(int ix, int iz) const;
    const std::vector<TreeInstance>& trees() const { return trees_; }
    float minHeight() const { return minH_; }
    float maxHeight() const { return maxH_; }
    uint64_t version() const { return version_; }

private:
    void KeepFieldsSane();  // applies the fallbacks above (with a log line when it changes anything)
    void PlaceTrees();
    static inline std::vector<Terrain*> live_;
    std::vector<float> heights_;
    std::vector<TreeInstance> trees_;
    int resX_ = 0, resZ_ = 0;
    float minH_ = 0, maxH_ = 0;
    uint64_t version_ = 0;
};

// The terrain's heightfield collider; added by Terrain on its object.
class TerrainCollider : public Collider {
public:
    ColliderShape shape() const override;
    const Terrain* terrain() const;
};

}  // namespace tg
