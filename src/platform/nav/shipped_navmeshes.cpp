/*
 * Brings the shipped navmesh folder up to date in three passes: collect one wanted file per
 * distinct key, build and write those without a valid file, then delete navmesh files nobody
 * wants. Building runs in parallel, while reading, writing and reporting stay on the calling
 * thread.
 */
#include "platform/nav/shipped_navmeshes.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "platform/nav/navmesh_builder.h"
#include "platform/nav/navmesh_cache.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

struct Wanted {
    const ShippedScene* scene;
    fs::path file;
    NavTile tile;
    std::string error;
};

// Builds every entry, `threads` at a time; each thread takes the next entry until none is left.
void BuildAll(std::vector<Wanted*>& todo, int threads) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one thread, so entries are filled in without a
        // lock.
        for (size_t i; (i = next++) < todo.size();) {
            const ShippedScene& s = *todo[i]->scene;
            todo[i]->tile = BuildNavMeshData(s.geometry, s.settings, todo[i]->error);
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so 8 threads for 3 entries means n = 3 and two started
    // threads. The inner max keeps clamp's upper bound at 1 when there is nothing to do.
    const int n = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(todo.size(), 1)));
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

}  // namespace

ShippedNavMeshReport UpdateShippedNavMeshes(const std::string& contentDir, std::vector<ShippedScene> scenes,
                                            int threads) {
    ShippedNavMeshReport report;
    const fs::path dir = ShippedNavMeshDir(contentDir);
    std::vector<Wanted> wanted;
    std::set<uint64_t> keys;
    std::set<fs::path> keep;
    for (const ShippedScene& s : scenes) {
        const uint64_t key = NavMeshKey(s.geometry, s.settings);
        // One file per geometry, named after the first scene that has it (the game looks files up by key).
        if (s.geometry.empty() || !keys.insert(key).second) continue;
        fs::path file = dir / ShippedNavMeshName(s.stem, key);
        keep.insert(file);
        wanted.push_back({&s, file, {}, {}});
    }
    // Pointers into wanted are taken only now that it has stopped growing; an earlier push_back
    // could have moved the entries.
    std::vector<Wanted*> todo;
    for (Wanted& w : wanted) {
        if (ReadNavMeshFile(w.file)) ++report.current;
        else todo.push_back(&w);
    }
    BuildAll(todo, threads);
    for (Wanted* w : todo) {
        std::string error;
        // Empty tiles are written as well, so the next run counts them as current. If writing
        // fails, the path is still in keep and the last pass leaves it alone.
        if (!WriteNavMeshFile(w->file, w->tile, error)) {
            report.problems.push_back(w->file.string() + ": cannot write (" + error + ")");
            continue;
        }
        report.built.push_back(w->file.string() + (w->tile.empty() ? " (" + w->error + ": none)" : ""));
    }
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const bool ours = p.extension() == ".navmesh" || p.filename().string().find(".navmesh.tmp") != std::string::npos;
        if (!ours || keep.count(p)) continue;
        // A separate error code, so one file that cannot be removed does not end the loop.
        std::error_code gone;
        if (fs::remove(p, gone)) report.removed.push_back(p.string());
    }
    return report;
}

}  // namespace tg
