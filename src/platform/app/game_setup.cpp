/*
 * Holds the steps the runners share on both sides of their frame loop: engine options first, then
 * set-up, and EndRun after the last frame. Set-up and finish work through lists of registered
 * hooks; set-up stops at the first hook that returns false, while finish calls them all.
 */
#include "platform/app/game_setup.h"

#include <filesystem>
#include <vector>

#include "platform/app/automation.h"
#include "platform/core/log.h"
#include "platform/nav/navmesh_cache.h"
#include "platform/store/store.h"

namespace tg {
namespace {
// A function-local static is built on first use, so a hook registered during another file's static
// initialisation still finds a live list.
std::vector<GameSetupHook>& SetupHooks() {
    static std::vector<GameSetupHook> h;
    return h;
}
std::vector<GameFinishHook>& FinishHooks() {
    static std::vector<GameFinishHook> h;
    return h;
}
}  // namespace

std::string ResolveContentDir(const std::string& given) { return given.empty() ? TALLGRASS_CONTENT_DIR : given; }

EngineOptions GameEngineOptions(const AppOptions& options, bool headless) {
    EngineOptions eo;
    eo.info.headless = headless;
    eo.info.contentDir = ResolveContentDir(options.contentDir);
    eo.info.dataDir = options.dataDir.empty() ? DefaultDataDir().string() : options.dataDir;
    eo.info.cacheDir = DefaultCacheDir().string();
    RemoveOldNavMeshCache(eo.info.dataDir);  // navmeshes moved to the cache folder
    if (eo.info.cacheDir.empty())
        Log("no cache folder (neither XDG_CACHE_HOME nor HOME is set): navmeshes are kept in memory only");
    eo.seed = options.seed;
    eo.store = OpenSqliteStore(std::filesystem::path(eo.info.dataDir) / "settings.db");
    return eo;
}

bool RegisterGameSetup(GameSetupHook hook) {
    SetupHooks().push_back(hook);
    // The constant result lets a namespace-scope variable's initialiser make the call, before main
    // runs.
    return true;
}

bool RegisterGameFinish(GameFinishHook hook) {
    FinishHooks().push_back(hook);
    return true;
}

bool SetUpGame(Engine& engine, const AppOptions& options) {
    for (auto h : SetupHooks())
        if (!h(engine, options)) return false;
    return true;
}

void FinishGame(Engine& engine, const AppOptions& options) {
    for (auto h : FinishHooks()) h(engine, options);
}

bool EndRun(Engine& engine, const AppOptions& options, Automation& automation, int framesRun, bool ok,
            std::string& error) {
    FinishGame(engine, options);
    // Finish stands left of && so that it still runs, and writes its last output, after a run that
    // has already failed.
    ok = automation.Finish(engine, framesRun, error) && ok;
    if (!ok) Log("tallgrass: " + error);
    if (!engine.quitError().empty()) {
        Log("tallgrass: " + engine.quitError());
        ok = false;
    }
    return ok;
}

}  // namespace tg
