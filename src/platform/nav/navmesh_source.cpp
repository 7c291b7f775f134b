/*
 * Supplies navmesh tiles by key, trying memory first, then files, then a build. Get either returns
 * a tile or leaves a background job in jobs_; Poll later collects finished jobs, puts their tiles
 * in the shared map and hands over the one asked for. An empty tile is a valid answer meaning no
 * navmesh, distinct from nullopt. Cache folders that fail a write are remembered for the whole
 * process, so later builds skip writing there.
 */
#include "platform/nav/navmesh_source.h"

#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/nav/navmesh_builder.h"

namespace tg {
namespace {

// Tiles by key, shared by every engine of the process. Main thread only.
std::map<uint64_t, NavTile>& Tiles() {
    static std::map<uint64_t, NavTile> tiles;
    return tiles;
}

// Cache folders that could not be written this run: said once each, then left alone.
std::set<std::string>& FailedFolders() {
    static std::set<std::string> failed;
    return failed;
}

// Used for writing only: FromFiles asks UserNavMeshFile directly, so a folder that refuses writes
// is still read.
std::filesystem::path UserFile(const EngineInfo& info, uint64_t key) {
    if (FailedFolders().count(info.cacheDir)) return {};
    return UserNavMeshFile(info.cacheDir, key);
}

void NoteWrite(const std::filesystem::path& file, const std::string& cacheDir, const std::string& error) {
    // insert reports false for a folder already noted, which keeps the log to one message per
    // folder.
    if (error.empty() || !FailedFolders().insert(cacheDir).second) return;
    Log("Navigation: cannot write the navmesh cache in " + file.parent_path().string() + " (" + error +
        "); navmeshes are kept in memory only");
}

std::optional<NavTile> FromFiles(const EngineInfo& info, uint64_t key) {
    std::optional<NavTile> tile;
    if (auto shipped = FindShippedNavMesh(info.contentDir, key); !shipped.empty()) tile = ReadNavMeshFile(shipped);
    // Also reached when the shipped file exists but is damaged.
    if (!tile)
        if (auto file = UserNavMeshFile(info.cacheDir, key); !file.empty()) tile = ReadNavMeshFile(file);
    return tile;
}

}  // namespace

NavMeshSource::NavMeshSource() = default;
NavMeshSource::~NavMeshSource() = default;

void NavMeshSource::ForgetTiles() { Tiles().clear(); }

std::optional<NavTile> NavMeshSource::Get(const EngineInfo& info, uint64_t key, StaticGeometry geometry,
                                          const NavSettings& settings, NavBuildTiming timing) {
    if (auto it = Tiles().find(key); it != Tiles().end()) return it->second;
    if (auto tile = FromFiles(info, key)) return Tiles()[key] = std::move(*tile);
    // This holds for a build during the load as well: with a job for the key in jobs_, finished or
    // not, the caller gets nullopt and has to wait for Poll.
    if (timing == NavBuildTiming::Never || Building(key)) return std::nullopt;
    const std::filesystem::path file = UserFile(info, key);
    if (timing == NavBuildTiming::InBackground) {
        jobs_.push_back(std::make_unique<NavBuildJob>(key, std::move(geometry), settings, file, info.cacheDir));
        return std::nullopt;
    }
    std::string error;
    NavTile tile = BuildNavMeshData(geometry, settings, error);
    if (tile.empty()) Log("Navigation: no navmesh (" + error + ")");
    if (std::string writeError; !file.empty() && !WriteNavMeshFile(file, tile, writeError))
        NoteWrite(file, info.cacheDir, writeError);
    return Tiles()[key] = std::move(tile);
}

std::optional<NavTile> NavMeshSource::Poll(uint64_t key) {
    std::optional<NavTile> mine;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        NavBuildJob& job = **it;
        if (!job.done()) {
            ++it;
            continue;
        }
        NoteWrite(job.cacheFile(), job.cacheDir(), job.writeError);
        if (job.key() == key) {
            if (job.tile.empty()) Log("Navigation: no navmesh (" + job.buildError + ")");
            // Copied, because the job's own tile is moved into the shared map just below.
            mine = job.tile;
        }
        Tiles()[job.key()] = std::move(job.tile);
        it = jobs_.erase(it);
    }
    return mine;
}

void NavMeshSource::WaitForBuilds() {
    // The jobs stay in jobs_, so Building remains true for their keys until Poll removes them.
    for (auto& job : jobs_) job->Wait();
}

bool NavMeshSource::Building(uint64_t key) const {
    for (const auto& job : jobs_)
        if (job->key() == key) return true;
    return false;
}

}  // namespace tg
