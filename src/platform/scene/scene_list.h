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

// Makes the engine load scenes from this list (Engine::SetSceneLoader) and names it in
// EngineInfo::sceneList. Outside a frame, or in a component's entry point (never inside a scene load).
void InstallSceneList(Engine& engine, const SceneList& list);

// The one line that says scene `index` of `list` did not load, naming its first problem and the count of
// the others. A scene that loads with problems ends the run (Engine::QuitWithError) with this line.
std::string SceneLoadFailure(const SceneList& list, int index, const std::vector<SceneProblem>& problems);

// The stored key (a string) naming the list the player chose last; the game starts on it when the
// command line names none.
inline constexpr const char* kChosenSceneListKey = "SceneList";

// Installs list `name` from the content folder and stores it as the one chosen last (no save: the caller
// saves with its other writes). False, with a log line and nothing changed, when the list cannot be read.
bool ChooseSceneList(Engine& engine, const std::string& name);

// The list to start on: `requested` when given, else the stored choice when that list exists, else
// "campaign".
std::string StartingSceneList(Engine& engine, const std::string& requested);

// The list installed last, or nullptr.
const SceneList* InstalledSceneList(const Engine& engine);

}  // namespace tg
