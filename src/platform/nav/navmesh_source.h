#pragma once
// Engine-internal: where a scene's navmesh tile comes from. In this order: the tiles of this process (in
// memory), the caches shipped with the content, the game's cache folder, else a build with Recast, either
// during the load or on a worker thread from a copy of the geometry (the game itself stays on one thread:
// results are handed over by Poll, which the navigation system calls at the start of a frame).
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/navmesh_cache.h"
#include "platform/nav/navmesh_job.h"

namespace tg {

class NavMeshSource {
public:
    NavMeshSource();
    ~NavMeshSource();  // builds still running are stopped and their results dropped

    // The tile for `geometry` (whose key is `key`): from a cache, else built as `timing` says. nullopt when a
    // background build was started (or one for this key is under way), or timing is Never.
    std::optional<NavTile> Get(const EngineInfo& info, uint64_t key, StaticGeometry geometry,
                               const NavSettings& settings, NavBuildTiming timing);
    // The tile of a finished background build for `key`. Finished builds of other geometry (a scene that was
    // left meanwhile) are kept in memory for a later load, not handed over.
    std::optional<NavTile> Poll(uint64_t key);
    bool Building(uint64_t key) const;
    // Blocks until every background build is done (their results wait for Poll).
    void WaitForBuilds();

    static void ForgetTiles();  // the process's tiles (tests)

private:
    std::vector<std::unique_ptr<NavBuildJob>> jobs_;
};

}  // namespace tg
