/*
 * Turns scene text into live objects in stages: parse the JSON, check its top level, then hand
 * each entry of "objects" to a single SceneBuilder. LoadSceneFile only checks the path and reads
 * the bytes before passing them to LoadSceneText. Problems gather in one vector along the way and
 * are reported at the end, in the order they were found.
 */
#include "platform/scene/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/json_text.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/template_data.h"

namespace tg {
namespace {

// Each result passes through here once. LoadSceneFile returns what LoadSceneText gives it as is,
// because reporting it again would log every problem twice.
std::vector<SceneProblem> Report(std::vector<SceneProblem> problems) {
    for (const SceneProblem& p : problems) ReportSceneProblem(p);
    return problems;
}

void BuildScene(Engine& engine, const nlohmann::json& scene, const std::string& file,
                std::vector<SceneProblem>& problems) {
    if (!scene.is_object()) {
        problems.push_back({file, "", std::string("a scene is an object {\"objects\": [...]}, not ") +
                                          JsonKindName(scene)});
        return;
    }
    // An unknown key is a problem but does not stop the load; the objects are still built.
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects") problems.push_back({file, PointerJoin("", it.key()), "unknown key '" + it.key() + "'"});
    auto objects = scene.find("objects");
    // A scene without "objects" is valid: {} builds nothing and gives no problem.
    if (objects == scene.end()) return;
    if (!objects->is_array()) {
        problems.push_back({file, "/objects", std::string("expected an array, got ") + JsonKindName(*objects)});
        return;
    }
    engine.BeginConstruction();
    SceneBuilder builder(engine, problems, /*preferOwnRoots*/ true);
    for (size_t i = 0; i < objects->size(); ++i) builder.Build((*objects)[i], file, PointerJoin("/objects", i), nullptr);
    // Must follow the loop, when every entry has been built, and come before the batch closes.
    builder.ResolveFields();
    engine.EndConstruction();
}

}  // namespace

std::vector<SceneProblem> LoadSceneText(Engine& engine, std::string_view text, const std::string& fileLabel) {
    RecheckTemplatesOnNextUse();  // templates edited since the last load show from this one on
    std::vector<SceneProblem> problems;
    nlohmann::json scene;
    std::string error;
    if (!ParseJsonText(text, scene, error)) {
        problems.push_back({fileLabel, "", error});
        return Report(std::move(problems));
    }
    try {
        BuildScene(engine, scene, fileLabel, problems);
    } catch (const std::exception& e) {
        // A component's constructor or fields() threw; keep what was built.
        problems.push_back({fileLabel, "", std::string("loading stopped: ") + e.what()});
    }
    return Report(std::move(problems));
}

std::vector<SceneProblem> LoadSceneFile(Engine& engine, const std::string& file) {
    // Checked before the join below: an absolute path on the right of operator/ would replace the
    // content folder altogether.
    if (!IsSafeContentPath(file))
        return Report({{file, "", "a scene path must be relative and stay inside the content folder"}});
    std::ifstream in(std::filesystem::path(engine.info().contentDir) / file, std::ios::binary);
    if (!in) return Report({{file, "", "missing scene file"}});
    std::ostringstream ss;
    ss << in.rdbuf();
    return LoadSceneText(engine, ss.str(), file);
}

}  // namespace tg
