#pragma once
// Scenario tests play a whole scene headless: a fixed seed, a fixed frame of 1/60 s, the shipped content.
#include "test_paths.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ballistics/animal_health.h"
#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_list.h"
#include "platform/scene/scene_loader.h"
#include "player/switch_cam.h"

namespace game::testing {

class ScenarioFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine().info().contentDir = TALLGRASS_CONTENT_DIR;
    }

    // Installs the shipped list `list` and loads its scene `file` ("scenes/range.json") as the game does,
    // then runs its first frame. False (with a test failure) when the list does not hold that scene.
    bool LoadFromList(const std::string& list, const std::string& file) {
        std::vector<tg::SceneProblem> problems;
        auto scenes = tg::ReadSceneList(engine().info().contentDir, list, problems);
        if (!scenes) {
            ADD_FAILURE() << "no scene list " << list;
            return false;
        }
        auto it = std::find(scenes->scenes.begin(), scenes->scenes.end(), file);
        if (it == scenes->scenes.end()) {
            ADD_FAILURE() << list << " does not list " << file;
            return false;
        }
        tg::InstallSceneList(engine(), *scenes);
        engine().LoadSceneNow(static_cast<int>(it - scenes->scenes.begin()));
        Step();
        return true;
    }
    // Loads a fixture scene from tests/scenes (templates still come from the shipped content).
    std::vector<tg::SceneProblem> LoadFixture(const std::string& file) {
        std::ifstream in(std::string(TALLGRASS_TEST_DIR) + "/scenes/" + file);
        std::stringstream text;
        text << in.rdbuf();
        auto problems = tg::LoadSceneText(engine(), text.str(), file);
        Step();
        return problems;
    }

    // Ends a level's opening shot at once, as a tap does (nothing when the scene has none).
    void SkipIntro() {
        if (auto* intro = engine().FindObjectOfType<SwitchCam>()) intro->change();
        Step();
    }

    std::vector<AnimalHealth*> Animals() { return engine().FindObjectsOfType<AnimalHealth>(); }
    static int Deaths() { return Status5Shared::died + Status1Shared::died; }
};

}  // namespace game::testing
