// Game set-up: installs the scene list chosen on the command line and loads the first scene.
#include "platform/app/game_setup.h"
#include "platform/core/counted.h"
#include "platform/core/log.h"
#include "platform/scene/scene_list.h"

namespace tg {
namespace {

// Everything that can fail is checked before InstallSceneList, so a false return leaves the engine
// without a new list.
bool InstallChosenList(Engine& engine, const AppOptions& options) {
    // A content folder already set on the engine is kept.
    if (engine.info().contentDir.empty()) engine.info().contentDir = ResolveContentDir(options.contentDir);
    std::vector<SceneProblem> problems;
    auto list = ReadSceneList(engine.info().contentDir, StartingSceneList(engine, options.list), problems);
    if (!list) {
        for (const SceneProblem& p : problems) Log(p.text());
        return false;
    }
    const int count = static_cast<int>(list->scenes.size());
    const int first = options.scene >= 0 ? options.scene : 0;
    // Valid indices run from 0 to count - 1. An empty list ends here too, as 0 >= 0.
    if (first >= count) {
        Log("--scene " + std::to_string(first) + ": the " + list->name + " list has " + Counted(count, "scene"));
        return false;
    }
    InstallSceneList(engine, *list);
    engine.LoadSceneNow(first);
    return true;
}

// The initialiser makes the registration run at start-up; the constant itself is never read.
[[maybe_unused]] const bool kRegistered = RegisterGameSetup(&InstallChosenList);

}  // namespace
}  // namespace tg
