#pragma once
// A headless engine for game tests: every registered system (headless twins), an in-memory settings store (or
// a settings file, see storeFile_), scripted input, the class-wide shared state back at its program-start
// values. Scenes are built in code.
//
//     class MyTest : public game::testing::GameFixture {};
//     TEST_F(MyTest, Something) {
//         tg::GameObject* body = Make("Player");
//         auto* c = body->AddComponent<game::FPSController>();
//         Step();          // one frame of 1/60 s real time
//     }
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/store/store.h"
#include "shared/shared_state.h"

namespace game::testing {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ResetSharedState();
        tg::EngineOptions options;
        options.info.headless = true;
        options.info.screenWidth = screenWidth_;
        options.info.screenHeight = screenHeight_;
        options.seed = seed_;
        options.store = storeFile_.empty() ? tg::OpenMemoryStore() : tg::OpenSqliteStore(storeFile_);
        auto input = std::make_unique<tg::ScriptedInput>();
        input_ = input.get();
        options.input = std::move(input);
        engine_ = tg::MakeEngine(std::move(options));
    }
    void TearDown() override {
        engine_.reset();
        ResetSharedState();
    }

    tg::Engine& engine() { return *engine_; }
    tg::ScriptedInput& input() { return *input_; }
    tg::Store& store() { return engine_->store(); }
    tg::TimeState& time() { return engine_->time(); }

    // A new active object (created at once, so components added to it are created when added).
    tg::GameObject* Make(std::string name, tg::GameObject* parent = nullptr) {
        return engine_->CreateGameObject(std::move(name), parent ? parent->transform() : nullptr);
    }

    // Runs `frames` frames of `realSeconds` each.
    void Step(int frames = 1, float realSeconds = kFrame) {
        for (int i = 0; i < frames; ++i) engine_->Step(realSeconds);
    }

    // Runs frames until `done()` holds or `maxFrames` have run; true if it held.
    template <class F> bool StepUntil(F&& done, int maxFrames, float realSeconds = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Step(realSeconds);
        }
        return done();
    }

    // Set before SetUp runs (in a derived constructor) to change the screen or the seed.
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    uint64_t seed_ = 1;
    // Set before SetUp runs to keep the settings in this file, as the game does in its data folder.
    std::filesystem::path storeFile_;

private:
    std::unique_ptr<tg::Engine> engine_;
    tg::ScriptedInput* input_ = nullptr;
};

}  // namespace game::testing
