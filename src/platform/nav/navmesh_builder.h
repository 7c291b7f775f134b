#pragma once
// Engine-internal: Recast over world triangles, giving Detour navmesh tile data (a single tile).
#include <atomic>
#include <string>
#include <vector>

#include "platform/nav/nav_system.h"
#include "platform/physics/static_geometry.h"

namespace tg {

// The tile bytes dtNavMesh::init takes; empty (with `error` set) when nothing walkable came out, or when
// `cancel` was set meanwhile (it is looked at between steps). Safe on several threads at once.
std::vector<unsigned char> BuildNavMeshData(const StaticGeometry& geometry, const NavSettings& settings,
                                            std::string& error, const std::atomic<bool>* cancel = nullptr);
// Builds begun in this process.
int NavMeshDataBuilds();

}  // namespace tg
