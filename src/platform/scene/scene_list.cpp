/*
 * Reads the lists that say which scene files make up a game, and makes one of them the engine's
 * scene loader. ReadSceneList checks a list file, InstallSceneList hands its scenes to the engine
 * by index, and ChooseSceneList does both and stores the name. StartingSceneList reads that stored
 * name back to pick the list to begin with. Problems are gathered while reading; once a list is
 * installed, a scene that fails to load ends the run.
 */
#include "platform/scene/scene_list.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/core/counted.h"
#include "platform/core/log.h"
#include "platform/scene/json_text.h"
#include "platform/scene/scene_loader.h"

namespace tg {
namespace {
constexpr const char* kSuffix = ".list.json";
}

// A list comes back whole or not at all. Each bad entry is reported before giving up, because
// leaving one out would shift the index of every scene after it.
std::optional<SceneList> ReadSceneList(const std::string& contentDir, const std::string& name,
                                       std::vector<SceneProblem>& problems) {
    SceneList list;
    list.name = name;
    list.file = "scenes/" + name + kSuffix;
    // The name becomes part of a path, so it is checked before the disk is touched: "../x" would
    // give "scenes/../x.list.json". An empty name needs its own test, as "scenes/.list.json" has
    // nothing wrong as a path.
    if (name.empty() || !IsSafeContentPath(list.file)) {
        problems.push_back({list.file, "", "not a scene list name: '" + name + "'"});
        return std::nullopt;
    }
    std::filesystem::path path = std::filesystem::path(contentDir) / list.file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Name the folder too: a wrong --content is the usual cause.
        problems.push_back({list.file, "", "missing scene list (content folder " + contentDir +
                                               (std::filesystem::is_directory(contentDir, ec) ? ")" : ", which does not exist)")});
        return std::nullopt;
    }
    nlohmann::json j;
    std::string error;
    if (!ReadJsonFile(path, j, error)) {
        problems.push_back({list.file, "", error});
        return std::nullopt;
    }
    if (!j.is_array()) {
        problems.push_back({list.file, "", std::string("a scene list is an array of scene files, not ") +
                                               JsonKindName(j)});
        return std::nullopt;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() || !IsSafeContentPath(j[i].get_ref<const nlohmann::json::string_t&>())) {
            problems.push_back({list.file, PointerJoin("", i), "expected a scene file path under the content folder"});
            ok = false;
            continue;
        }
        list.scenes.push_back(j[i].get<std::string>());
    }
    if (!ok) return std::nullopt;
    return list;
}

// A folder that cannot be opened gives no names, and an error on the way ends the search with
// those found so far.
std::vector<std::string> SceneListNames(const std::string& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path(contentDir) / "scenes", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().filename().string();
        // "campaign.list.json" is 18 characters and the suffix 10, which leaves "campaign". A file
        // called just ".list.json" is passed over, having no name left.
        if (f.size() > std::string(kSuffix).size() && f.ends_with(kSuffix))
            names.push_back(f.substr(0, f.size() - std::string(kSuffix).size()));
    }
    // Directory order is unspecified, so sorting gives the same result everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// Quotes the first problem and counts the others: with three problems the text ends by counting 2
// more. With none it names the scene file, and then `index` must lie within the list, since at()
// throws otherwise.
std::string SceneLoadFailure(const SceneList& list, int index, const std::vector<SceneProblem>& problems) {
    std::string text = "scene " + std::to_string(index) + " of the " + list.name + " list did not load: " +
                       (problems.empty() ? list.scenes.at(static_cast<size_t>(index)) : problems.front().text());
    if (problems.size() > 1)
        text += " (and " + Counted(static_cast<long long>(problems.size() - 1), "more problem") + ")";
    return text;
}

void InstallSceneList(Engine& engine, const SceneList& list) {
    engine.info().sceneList = list.name;
    // The loader owns the list; the service points at it for as long as the loader is installed.
    auto owned = std::make_shared<const SceneList>(list);
    engine.SetService<const SceneList>(owned.get());
    engine.SetSceneLoader(
        [owned](Engine& e, int index) {
            // An index outside the list loads nothing and reports nothing.
            if (index < 0 || static_cast<size_t>(index) >= owned->scenes.size()) return;
            // A scene that loads only in part is no game to play: the run ends and says why.
            auto problems = LoadSceneFile(e, owned->scenes[index]);
            if (!problems.empty()) e.QuitWithError(SceneLoadFailure(*owned, index, problems));
        },
        static_cast<int>(owned->scenes.size()));
}

const SceneList* InstalledSceneList(const Engine& engine) {
    return engine.service<const SceneList>();
}

// If the list cannot be read, the problems are logged and both the installed list and the stored
// choice stay as they were.
bool ChooseSceneList(Engine& engine, const std::string& name) {
    std::vector<SceneProblem> problems;
    auto list = ReadSceneList(engine.info().contentDir, name, problems);
    if (!list) {
        for (const SceneProblem& p : problems) Log("ChooseSceneList: " + p.text());
        return false;
    }
    InstallSceneList(engine, *list);
    engine.store().SetString(kChosenSceneListKey, name);
    return true;
}

// A requested name wins and is not checked here. The stored one counts only while its list file is
// still in the scenes folder, so a deleted or renamed list falls back to "campaign".
std::string StartingSceneList(Engine& engine, const std::string& requested) {
    if (!requested.empty()) return requested;
    std::string stored = engine.store().GetString(kChosenSceneListKey);
    auto names = SceneListNames(engine.info().contentDir);
    if (!stored.empty() && std::find(names.begin(), names.end(), stored) != names.end()) return stored;
    return "campaign";
}

}  // namespace tg
