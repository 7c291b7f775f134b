#include "platform/render/ground_cover.h"

namespace tg {

namespace {
// Rays that land this close to the edge of the square are left to the sky.
constexpr float kEdgeMargin = 1.0f;

bool Over(const GroundExtent& g, float x, float z) {
    return x > g.minX + kEdgeMargin && x < g.maxX - kEdgeMargin && z > g.minZ + kEdgeMargin && z < g.maxZ - kEdgeMargin;
}
}  // namespace

bool RayMeetsGround(const GroundExtent& g, Vector3 from, Vector3 dir, float maxDepth) {
    if (dir.y >= 0.0f || from.y <= g.lowest || !Over(g, from.x, from.z)) return false;
    const float depth = (g.lowest - from.y) / dir.y;
    if (depth > maxDepth) return false;
    // The square is convex, so the whole way from the camera to that point lies over it.
    return Over(g, from.x + dir.x * depth, from.z + dir.z * depth);
}

}  // namespace tg
