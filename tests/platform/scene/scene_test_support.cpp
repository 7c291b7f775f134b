/*
 * Registers two test components and a token loader with the scene module, and gives its tests a
 * throwaway content folder and lookups over load problems. A test writes files through
 * TempContent, builds a headless engine on that folder with OptionsFor, loads a scene, then
 * searches the returned problems by path or prints them all.
 */
#include "scene_test_support.h"

#include <fstream>
#include <random>

#include "platform/scene/assets.h"
#include "platform/scene/registry.h"

namespace tg::scenetest {

int g_tokenLoads = 0;

void AllKinds::fields(Fields& f) {
    f("flag", flag);
    f("count", count);
    f("speed", speed);
    f("label", label);
    f("v2", v2);
    f("v3", v3);
    f("v4", v4);
    f("rot", rot);
    f("tint", tint);
    f("area", area);
    f.Enum("mode", mode, {"Idle", "Walk", "Run"});
    f("target", target);
    f("probe", probe);
    f("anchor", anchor);
    f("spawn", spawn);
    f("token", token);
    f("home", home);
    f("path", path);
    f("numbers", numbers);
    f("targets", targets);
}

TG_REGISTER_COMPONENT(AllKinds, "AllKinds");
TG_REGISTER_COMPONENT(Probe, "Scene Probe");  // a game name with a space

// Tokens: a text file holds the name; an inline recipe is {"name": ...}.
static const bool kTokenLoader = RegisterAssetLoader<Token>(
    "token", [](const AssetSource& src, std::string& error) -> std::shared_ptr<Token> {
        // Counted before the recipe is checked, so a load that fails counts as well.
        ++g_tokenLoads;
        auto t = std::make_shared<Token>();
        if (src.recipe) {
            auto it = src.recipe->find("name");
            if (it == src.recipe->end() || !it->is_string()) {
                error = "a token recipe needs a \"name\"";
                return nullptr;
            }
            t->name = it->get<std::string>();
            return t;
        }
        std::ifstream in(src.file);
        std::getline(in, t->name);
        return t;
    });

TempContent::TempContent() {
    std::random_device rd;
    // Two random numbers in the name keep test processes that run at the same time out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("tg_scene_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

TempContent::~TempContent() {
    // The error_code overload reports a failed removal through ec, where the plain one would throw
    // out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TempContent::Write(const std::string& rel, const std::string& text) const {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps line ends as written. The temporary stream closes at the end of this
    // statement, so an engine can read the file straight away.
    std::ofstream(p, std::ios::binary) << text;
}

EngineOptions OptionsFor(const TempContent& content) {
    EngineOptions o;
    o.info.headless = true;
    o.info.contentDir = content.str();
    return o;
}

const SceneProblem* FindProblem(const std::vector<SceneProblem>& problems, const std::string& path) {
    // The result points into the caller's vector, so it lasts only as long as that vector is alive
    // and unchanged.
    for (auto& p : problems)
        if (p.path == path) return &p;
    return nullptr;
}

std::string AllText(const std::vector<SceneProblem>& problems) {
    std::string s;
    for (auto& p : problems) s += p.text() + "\n";
    return s;
}

}  // namespace tg::scenetest
