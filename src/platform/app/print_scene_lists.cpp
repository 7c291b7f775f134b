// `--list` without a value: every scene list of the content folder with each scene's index, name and file.
#include "platform/app/print_scene_lists.h"

#include <cstdio>
#include <filesystem>

#include "platform/app/game_setup.h"
#include "platform/core/counted.h"
#include "platform/scene/scene_list.h"

namespace tg {
namespace {

// "scenes/range.json" -> "range"; "scenes/demo.scene.json" -> "demo.scene".
std::string SceneName(const std::string& file) { return std::filesystem::path(file).stem().string(); }

}  // namespace

// Resolves the content folder itself, since no engine exists in this path. The listing goes to
// stdout and the complaints to stderr, so redirected output holds the lists alone.
int PrintSceneLists(const AppOptions& options) {
    const std::string contentDir = ResolveContentDir(options.contentDir);
    const auto names = SceneListNames(contentDir);
    if (names.empty()) {
        std::fprintf(stderr, "tallgrass: no scene lists in %s/scenes\n", contentDir.c_str());
        return 1;
    }
    bool ok = true;
    for (const std::string& name : names) {
        std::vector<SceneProblem> problems;
        auto list = ReadSceneList(contentDir, name, problems);
        // One unreadable list does not end the run: its problems are printed, the others are still
        // listed, and `ok` makes the exit code 1.
        if (!list) {
            for (const SceneProblem& p : problems) std::fprintf(stderr, "tallgrass: %s\n", p.text().c_str());
            ok = false;
            continue;
        }
        std::printf("%s (%s):\n", name.c_str(), Counted(static_cast<long long>(list->scenes.size()), "scene").c_str());
        // The index printed is the zero-based one that --scene takes: a list of 15 scenes shows 0
        // to 14.
        for (size_t i = 0; i < list->scenes.size(); ++i)
            std::printf("  %2zu  %s  (%s)\n", i, SceneName(list->scenes[i]).c_str(), list->scenes[i].c_str());
    }
    return ok ? 0 : 1;
}

}  // namespace tg
