/*
 * Runs one navmesh build per job on a low-priority thread. The thread passes a process-wide gate,
 * builds the tile, writes the cache file if one is wanted and then raises done_, after which the
 * owner may read the results. Destroying a job sets cancel_, wakes the gate and joins.
 */
#include "platform/nav/navmesh_job.h"

#include <sys/resource.h>
#include <unistd.h>

#include "platform/nav/navmesh_builder.h"

namespace tg {
namespace {

struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
};
Gate& BuildGate() {
    static Gate gate;
    return gate;
}

}  // namespace

void HoldNavMeshBuilds(bool held) {
    Gate& g = BuildGate();
    {
        std::lock_guard<std::mutex> l(g.lock);
        g.held = held;
    }
    g.changed.notify_all();
}

NavBuildJob::NavBuildJob(uint64_t key, StaticGeometry geometry, NavSettings settings,
                         std::filesystem::path cacheFile, std::string cacheDir)
    : key_(key), cacheFile_(std::move(cacheFile)), cacheDir_(std::move(cacheDir)) {
    // Started in the body, when the members that Run uses are already constructed.
    thread_ = std::thread([this, g = std::move(geometry), settings]() mutable { Run(std::move(g), settings); });
}

NavBuildJob::~NavBuildJob() {
    {
        // Under the gate's lock, so a build waiting at the gate cannot miss it.
        std::lock_guard<std::mutex> l(BuildGate().lock);
        cancel_ = true;
    }
    BuildGate().changed.notify_all();
    if (thread_.joinable()) thread_.join();
}

void NavBuildJob::Wait() {
    // A joined thread is no longer joinable, so Wait may be repeated and the destructor may follow
    // it.
    if (thread_.joinable()) thread_.join();
}

void NavBuildJob::Run(StaticGeometry geometry, NavSettings settings) {
    // Below the game's own threads: the frames (and the software rasteriser's threads) come first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    {
        Gate& g = BuildGate();
        std::unique_lock<std::mutex> l(g.lock);
        // Waiting releases the lock, and the block ends before the build, so jobs do not hold each
        // other up here.
        g.changed.wait(l, [&] { return !g.held || cancel_.load(); });
    }
    if (!cancel_) {
        tile = BuildNavMeshData(geometry, settings, buildError, &cancel_);
        // A cancelled build also returns an empty tile; without this second test it would be
        // stored as "no navmesh" for this key.
        if (!cancel_ && !cacheFile_.empty()) WriteNavMeshFile(cacheFile_, tile, writeError);
    }
    // Pairs with the acquire load in done(): whoever sees true also sees the finished tile and
    // error strings.
    done_.store(true, std::memory_order_release);
}

}  // namespace tg
