#pragma once
// Scene lists: content/scenes/<name>.list.json holds an ordered array of scene files (paths under the
// content folder); a scene's build index is its position. Installing a list makes Engine::LoadScene(i)
// load its i-th file.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/scene_problem.h"

namespace tg {

struct SceneList {
    std::string name;                 // "campaign"
    std::string file;                 // "scenes/campaign.list.json"
    std::vector<std::string> scenes;  // by build index
};

// Reads list `name` from `contentDir`; nullopt with the problem added to `problems` (not logged) if it is
// missing or bad.
std::optional<SceneList> ReadSceneList(const std::string& contentDir, const std::string& name,
                                       std::vector<SceneProblem>& problems);

// The names of every list in the content folder ("campaign", "hunts"), sorted.
std::vector<std::string> SceneListNames(const std::string& contentDir);

// Makes the engine load scenes from this list (Engine::SetSceneLoader). Outside a frame.
void InstallSceneList(Engine& engine, const SceneList& list);

}  // namespace tg
