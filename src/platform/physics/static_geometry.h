#pragma once
// The scene's static geometry as world-space triangles, for building navigation meshes: every enabled,
// non-trigger collider on an active object that belongs to no RigidBody (kinematic ones included: they move)
// and that `exclude` does not reject, plus terrains. Boxes give their faces, spheres and capsules their
// bounding boxes (enough for an obstacle), meshes and terrains their triangles.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace tg {

class Engine;
class Collider;

struct StaticGeometry {
    std::vector<float> vertices;  // x, y, z per vertex, world metres
    std::vector<int> triangles;   // three vertex indices per triangle
    Vector3 boundsMin, boundsMax;
    bool empty() const { return triangles.empty(); }
    // Changes whenever any vertex or triangle does.
    uint64_t Hash() const;
};

StaticGeometry CollectStaticGeometry(Engine& engine, const std::function<bool(const Collider&)>& exclude = {});

}  // namespace tg
