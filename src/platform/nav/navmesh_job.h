#pragma once
// Engine-internal: one navmesh build on a thread of its own, from a copy of the static geometry, so a scene
// can run its first frames while Recast works. The thread touches nothing but its own copy, the result and
// the cache file it writes; the navigation system takes the result on the main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/nav/navmesh_cache.h"

namespace tg {

class NavBuildJob {
public:
    // Starts building at once. `cacheFile`: where to keep the result (empty: nowhere), in `cacheDir`.
    NavBuildJob(uint64_t key, StaticGeometry geometry, NavSettings settings, std::filesystem::path cacheFile,
                std::string cacheDir);
    // Asks the build to stop early and waits for its thread.
    ~NavBuildJob();
    NavBuildJob(const NavBuildJob&) = delete;
    NavBuildJob& operator=(const NavBuildJob&) = delete;

    uint64_t key() const { return key_; }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Blocks until the build is done (never while builds are held).
    void Wait();
    // After done(): the tile (empty when nothing walkable came out, with buildError set), and why the cache
    // file could not be written (empty when it was, or when there was none to write).
    NavTile tile;
    std::string buildError, writeError;
    const std::filesystem::path& cacheFile() const { return cacheFile_; }
    const std::string& cacheDir() const { return cacheDir_; }

private:
    void Run(StaticGeometry geometry, NavSettings settings);

    uint64_t key_;
    std::filesystem::path cacheFile_;
    std::string cacheDir_;
    std::atomic<bool> done_{false}, cancel_{false};
    std::thread thread_;
};

// Tests: while held, new builds wait before they start (a job being destroyed still ends at once).
void HoldNavMeshBuilds(bool held);

}  // namespace tg
