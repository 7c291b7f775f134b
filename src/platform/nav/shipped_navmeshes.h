#pragma once
// Making the navmesh caches that ship with the content (`tallgrass --build-navmeshes`, run by
// `make navmeshes`): one file per static geometry, <content>/navmesh/<scene stem>.<key>.navmesh, named after
// the first scene (in list order) that has it.
#include <string>
#include <vector>

#include "platform/nav/nav_system.h"
#include "platform/physics/static_geometry.h"

namespace tg {

struct ShippedScene {
    std::string file;  // "scenes/level3.json", for messages
    std::string stem;  // "level3"
    StaticGeometry geometry;
    NavSettings settings;
};

struct ShippedNavMeshReport {
    int current = 0;                  // files kept as they were
    std::vector<std::string> built;   // files written
    std::vector<std::string> removed; // files no scene needs any more
    std::vector<std::string> problems;
};

// Brings <content>/navmesh in line with `scenes`: a valid file of the scene's stem and key is kept, a missing
// one is built (`threads` at once, each from its own copy of the geometry) and written, and every other
// .navmesh file there is removed. The same geometry gives the same bytes. Scenes without geometry need none.
ShippedNavMeshReport UpdateShippedNavMeshes(const std::string& contentDir, std::vector<ShippedScene> scenes,
                                            int threads);

}  // namespace tg
