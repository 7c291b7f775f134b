// The shipped model templates and the clips they hold must fit: every clip parses, and every child a clip
// animates exists in the template, so nothing is reported missing when a level plays them.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/anim/clip_json.h"

namespace tg {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, true, true);
}

void CollectPaths(const json& obj, const std::string& prefix, std::set<std::string>& out) {
    if (!obj.contains("children")) return;
    for (const json& c : obj["children"]) {
        std::string path = prefix.empty() ? c["name"].get<std::string>() : prefix + "/" + c["name"].get<std::string>();
        out.insert(path);
        CollectPaths(c, path, out);
    }
}

TEST(ShippedClips, FitTheirModelTemplates) {
    const fs::path content = TALLGRASS_CONTENT_DIR;
    struct Case {
        const char* model;
        std::set<std::string> states;
    };
    for (const Case& c : {Case{"templates/models/rifle.json", {"Idle", "Shoot", "Reload", "Bolt"}},
                          Case{"templates/models/quadruped.json", {"idle", "walk", "run", "Run", "attack", "death"}}}) {
        SCOPED_TRACE(c.model);
        json model = ReadJson(content / c.model);
        std::set<std::string> paths = {""};
        CollectPaths(model, "", paths);
        std::set<std::string> states;
        for (const json& comp : model["components"]) {
            if (comp["type"] != "AnimationPlayer") continue;
            for (const json& clipPath : comp["clips"]) {
                std::string error;
                auto clip = ParseAnimationClip(ReadJson(content / clipPath.get<std::string>()),
                                               fs::path(clipPath.get<std::string>()).stem().string(), error);
                ASSERT_TRUE(clip) << clipPath << ": " << error;
                states.insert(clip->name);
                for (const ChildCurves& cc : clip->children)
                    EXPECT_TRUE(paths.count(cc.path)) << clip->name << " animates missing '" << cc.path << "'";
            }
        }
        EXPECT_EQ(states, c.states);
    }
}

}  // namespace
}  // namespace tg

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"

namespace tg {
namespace {

// Loaded the way a level loads it, the rifle works its bolt: back at 35 %, home again by 90 %.
TEST(ShippedClips, RifleBoltMovesTheBoltChild) {
    EngineOptions options;
    options.info.contentDir = TALLGRASS_CONTENT_DIR;
    Engine engine(std::move(options));
    auto previous = SetLogCapture([](std::string_view) {});
    SetLogQuiet(true);
    auto problems = LoadSceneText(engine, R"({"objects": [{"template": "@templates/models/rifle", "name": "Gun"}]})",
                                  "test.json");
    SetLogQuiet(false);
    SetLogCapture(previous);
    for (auto& p : problems)  // this test binary has no renderer, so only the mesh renderers and the arms' skin are unknown
        EXPECT_TRUE(p.text().find("MeshRenderer") != std::string::npos || p.text().find("SkinnedMesh") != std::string::npos)
            << p.text();
    GameObject* gun = engine.Find("Gun");
    ASSERT_NE(gun, nullptr);
    auto* anim = gun->GetComponent<AnimationPlayer>();
    ASSERT_NE(anim, nullptr);
    Transform* bolt = gun->transform()->Find("Bolt");
    ASSERT_NE(bolt, nullptr);
    const Vector3 home = bolt->localPosition();
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(anim->IsPlaying("Idle"));  // the default clip plays by itself

    anim->CrossFade("Bolt", 0.0f, PlayMode::StopAll);
    float rearmost = 0.0f;
    while (anim->State("Bolt").normalizedTime() < 0.9f && engine.time().frameCount < 200) {
        engine.Step(1.0f / 60.0f);
        float nt = anim->State("Bolt").normalizedTime();
        if (nt >= 0.3f && nt <= 0.45f) rearmost = std::min(rearmost, bolt->localPosition().z - home.z);
    }
    EXPECT_LT(rearmost, -0.05f);
    EXPECT_NEAR(bolt->localPosition().z, home.z, 1e-3f);
}

}  // namespace
}  // namespace tg
