// `tallgrass --build-navmeshes`: brings the navmesh caches shipped in <content>/navmesh in line with the
// scenes' static geometry (`make navmeshes` runs it on the content folder of the source tree).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/app/check_scenes.h"
#include "platform/app/game_setup.h"
#include "platform/app/runners.h"
#include "platform/core/counted.h"
#include "platform/core/log.h"
#include "platform/nav/shipped_navmeshes.h"
#include "platform/scene/scene_list.h"

namespace tg {
namespace {

// Every scene of every list, loaded headless as the game loads it; only its static geometry is kept.
std::vector<ShippedScene> SceneGeometry(const std::string& contentDir, std::vector<std::string>& problems) {
    std::vector<ShippedScene> out;
    // A scene file named by several lists is taken once, from the first list that loads.
    std::set<std::string> seen;
    for (const std::string& name : SceneListNames(contentDir)) {
        std::vector<SceneProblem> listProblems;
        auto list = ReadSceneList(contentDir, name, listProblems);
        for (const SceneProblem& p : listProblems) problems.push_back(p.text());
        if (!list) continue;
        for (size_t i = 0; i < list->scenes.size(); ++i) {
            if (!seen.insert(list->scenes[i]).second) continue;
            // A new engine for each scene, so no objects of one scene end up in the geometry of
            // the next.
            std::unique_ptr<Engine> engine = MakeCheckEngine(contentDir);
            NavSystem* nav = Navigation(*engine);
            // Set before the load, since only the geometry is wanted here and no navmesh has to be
            // built for it.
            nav->whenUncached = NavBuildTiming::Never;
            InstallSceneList(*engine, *list);
            engine->LoadSceneNow(static_cast<int>(i));
            // Geometry and settings go into the result now, because the engine is destroyed at the
            // end of this pass.
            out.push_back({list->scenes[i], std::filesystem::path(list->scenes[i]).stem().string(),
                           nav->CollectGeometry(), nav->settings});
        }
    }
    return out;
}

// Returns exit code 0 only when neither the scene lists nor the update reported a problem.
// Problems do not stop the run: what could be loaded is still passed on, and the list is printed
// at the end.
int RunBuildNavMeshes(const AppOptions& options) {
    const std::string content = ResolveContentDir(options.contentDir);
    std::vector<std::string> problems;
    SetLogQuiet(true);
    std::vector<ShippedScene> scenes = SceneGeometry(content, problems);
    SetLogQuiet(false);
    // Half the hardware threads, held between 1 and 8: 12 give 6, and 32 give 8.
    // hardware_concurrency() may return 0 when the count is unknown, which the lower bound turns
    // into 1.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
    ShippedNavMeshReport report = UpdateShippedNavMeshes(content, std::move(scenes), threads);
    for (const std::string& f : report.built) std::printf("built %s\n", f.c_str());
    for (const std::string& f : report.removed) std::printf("removed %s\n", f.c_str());
    problems.insert(problems.end(), report.problems.begin(), report.problems.end());
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    // The file count is what is in place afterwards: 5 current, 2 built and 1 removed count as 7
    // files.
    std::printf("build-navmeshes: %s (%d current, %d built, %d removed), %s\n",
                Counted(static_cast<long long>(report.current + report.built.size()), "file").c_str(),
                report.current, static_cast<int>(report.built.size()), static_cast<int>(report.removed.size()),
                Counted(static_cast<long long>(problems.size()), "problem").c_str());
    std::fflush(stdout);
    return problems.empty() ? 0 : 1;
}

// Initialising this constant registers the runner at program start; nothing reads the value.
[[maybe_unused]] const bool kRegistered = RegisterRunner("build-navmeshes", &RunBuildNavMeshes);

}  // namespace
}  // namespace tg
