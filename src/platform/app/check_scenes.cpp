/*
 * Plays the scenes of every readable scene list headless for a number of frames and gathers what
 * goes wrong. CheckScenes walks the lists and CheckOne runs one scene on an engine of its own.
 * Faults arrive by two routes, the scene problem listener and captured log lines that
 * IsFailureLine picks out, and both end in one Collector.
 */
#include "platform/app/check_scenes.h"

#include <cstdio>
#include <set>

#include "platform/app/engine_setup.h"
#include "platform/app/game_setup.h"
#include "platform/app/runners.h"
#include "platform/core/counted.h"
#include "platform/core/log.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/navmesh_cache.h"
#include "platform/scene/scene_list.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/store.h"

namespace tg {
namespace {

// Log lines that say something went wrong while a scene ran (plain diagnostics of the game do not count).
bool IsFailureLine(std::string_view line) {
    // This phrase counts anywhere in the line, while the prefixes below count only at its start. A
    // failure message worded differently is not noticed by the checker.
    if (line.find(" failed in ") != std::string_view::npos) return true;
    for (std::string_view prefix :
         {"LoadScene: ", "Invoke: ", "Instantiate: ", "Destroy: ", "Navigation: no navmesh in this scene"})
        if (line.starts_with(prefix)) return true;
    return false;
}

// Drops repeated lines and keeps the order of first appearance, so a fault that logs the same text
// in 120 frames is reported once. `out` is borrowed and must outlive the collector.
struct Collector {
    std::set<std::string> seen;
    std::vector<std::string>* out;
    void Add(std::string line) {
        if (seen.insert(line).second) out->push_back(std::move(line));
    }
};

// The line that sends whoever changed a scene's static geometry to the one command that mends it.
std::string StaleNavMeshLine(const std::string& scene, uint64_t key) {
    return scene + ": the shipped navmesh is missing or stale for the scene's static geometry (key " +
           NavMeshKeyText(key) + "): run `make navmeshes` and commit content/navmesh";
}

void CheckOne(const std::string& contentDir, const SceneList& list, int index, int frames, Collector& collect) {
    std::unique_ptr<Engine> engine = MakeCheckEngine(contentDir);
    // unique_ptr::reset clears `engine` before it runs the destructor. This plain pointer stays
    // set during teardown, so a failure logged there can still be named after its scene.
    Engine* e = engine.get();
    // Runtime failures are named after the scene loaded when they happen (a scene may load another).
    auto where = [&]() -> std::string {
        int i = e ? e->sceneIndex() : index;
        return i >= 0 && static_cast<size_t>(i) < list.scenes.size() ? list.scenes[i] : list.scenes[index];
    };
    // Both hooks are process-wide and capture locals of this call by reference. They go in before
    // the load, to catch its faults, and the previous ones must be put back before returning.
    auto oldListener = SetSceneProblemListener([&](const SceneProblem& p) { collect.Add(p.text()); });
    auto oldCapture = SetLogCapture([&](std::string_view line) {
        if (IsFailureLine(line)) collect.Add(where() + ": " + std::string(line));
    });
    InstallSceneList(*engine, list);
    engine->LoadSceneNow(index);
    if (NavSystem* nav = Navigation(*engine); nav && nav->shippedNavMeshMissing())
        collect.Add(StaleNavMeshLine(list.scenes[index], nav->geometryKey()));
    // A scene with load problems would end a game run; the checker plays it on to find the faults of running too.
    auto quit = [&] { return engine->quitRequested() && engine->quitError().empty(); };
    // Fixed steps of 1/60 second, so 120 frames play two seconds of game time. A quit without an
    // error ends the loop early; one with an error does not.
    for (int f = 0; f < frames && !quit(); ++f) engine->Step(1.0f / 60.0f);
    engine.reset();  // OnDisable/OnDestroy failures count too
    // The engine is gone now, so where() must fall back to the scene index this check was started
    // with.
    e = nullptr;
    SetLogCapture(oldCapture);
    SetSceneProblemListener(oldListener);
}

}  // namespace

// Uses `contentDir` as given; RunCheckScenes and RunBuildNavMeshes resolve the folder before it
// gets here.
std::unique_ptr<Engine> MakeCheckEngine(const std::string& contentDir) {
    EngineOptions eo;
    eo.info.headless = true;
    eo.info.contentDir = contentDir;
    eo.store = OpenMemoryStore();
    eo.input = std::make_unique<ScriptedInput>();
    return MakeEngine(std::move(eo));
}

SceneCheckReport CheckScenes(const std::string& contentDir, int frames) {
    SceneCheckReport report;
    Collector collect{{}, &report.problems};
    SetLogQuiet(true);
    std::vector<std::string> names = SceneListNames(contentDir);
    if (names.empty()) collect.Add(contentDir + "/scenes: no scene lists (*.list.json)");
    for (const std::string& name : names) {
        std::vector<SceneProblem> problems;
        auto list = ReadSceneList(contentDir, name, problems);
        for (const SceneProblem& p : problems) collect.Add(p.text());
        if (!list) continue;
        if (list->scenes.empty()) collect.Add(list->file + ": the list holds no scenes");
        for (size_t i = 0; i < list->scenes.size(); ++i) {
            // Counts list entries, not distinct files: a scene in two lists is played and counted
            // twice, though identical problem lines are still merged.
            ++report.scenes;
            CheckOne(contentDir, *list, static_cast<int>(i), frames, collect);
        }
    }
    SetLogQuiet(false);
    return report;
}

int RunCheckScenes(const AppOptions& options) {
    // A negative frame count means none was given and becomes 120. With 0 the scenes are only
    // loaded and torn down.
    const int frames = options.frames >= 0 ? options.frames : 120;
    SceneCheckReport report = CheckScenes(ResolveContentDir(options.contentDir), frames);
    for (const std::string& p : report.problems) std::printf("%s\n", p.c_str());
    std::printf("check-scenes: %s, %s\n", Counted(report.scenes, "scene").c_str(),
                Counted(static_cast<long long>(report.problems.size()), "problem").c_str());
    std::fflush(stdout);
    return report.problems.empty() ? 0 : 1;
}

namespace {
[[maybe_unused]] const bool kRegistered = RegisterRunner("check-scenes", &RunCheckScenes);
}  // namespace

}  // namespace tg
