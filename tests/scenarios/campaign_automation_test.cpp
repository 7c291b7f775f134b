// The campaign through the game binary, as a bug report would drive it: --bot started at each level wins
// it within its clock and clicks on into the next scene (seen in the state dump); input scripts open the
// pause dialog and restart a level, and leave a failed level through its home button.
#include "test_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CampaignBinary : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("tg_campaign_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs the game headless with `args` (a data folder of its own: a fresh install) and returns every line
    // of the state dump; the last one is the state at exit.
    std::vector<json> Run(const std::string& args, const std::string& script = "") {
        std::string cmd = std::string(TALLGRASS_BINARY) + " --headless --data-dir " + (dir_ / "data").string() +
                          " --dump-state " + (dir_ / "dump.json").string() + " " + args;
        if (!script.empty()) {
            std::ofstream(dir_ / "input.txt") << script;
            cmd += " --input " + (dir_ / "input.txt").string();
        }
        cmd += " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        // One JSON document at exit, or one line every N frames with --dump-every.
        std::ifstream whole(dir_ / "dump.json");
        json single = json::parse(whole, nullptr, false);
        if (!single.is_discarded()) return {single};
        std::vector<json> lines;
        std::ifstream in(dir_ / "dump.json");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line, nullptr, false));
        return lines;
    }
    static int Stored(const json& dump, const std::string& key) {
        auto it = dump["store"].find(key);
        return it == dump["store"].end() ? 0 : (*it)["value"].get<int>();
    }
    fs::path dir_;
};

struct Level {
    int scene;
    const char* controller;
    int clock;
    const char* record;
};

void PrintTo(const Level& l, std::ostream* os) { *os << l.controller; }

class CampaignBot : public CampaignBinary, public ::testing::WithParamInterface<Level> {};

TEST_P(CampaignBot, WinsTheLevelWithinItsClockAndTheNextSceneLoads) {
    const Level& l = GetParam();
    auto dumps = Run("--scene " + std::to_string(l.scene) + " --bot --frames " + std::to_string(l.clock * 60) +
                     " --dump-every 60");
    ASSERT_FALSE(dumps.empty());
    bool won = false, next = false;
    for (const json& d : dumps) {
        if (d["scene"]["index"] == l.scene && d["shared"][l.controller]["MissionComplete_bool"] == true) won = true;
        if (won && d["scene"]["index"] == l.scene + 1) next = true;
    }
    EXPECT_TRUE(won);
    EXPECT_TRUE(next);
    EXPECT_EQ(Stored(dumps.back(), l.record), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignBot,
                         ::testing::Values(Level{2, "TimerClass", 30, "Level1Completed"},
                                           Level{3, "TimerClass1", 65, "Level2Completed"},
                                           Level{4, "TimerClass2", 50, "Level3Completed"},
                                           Level{5, "TimerClass3", 110, "Level1Completed"},
                                           Level{6, "TimerClass4", 135, "Level2Completed"},
                                           Level{7, "TimerClass5", 150, " Level3Completed"},
                                           Level{8, "TimerClass6", 180, "Level4Completed"},
                                           Level{9, "TimerClass7", 210, "Level5Completed"},
                                           Level{10, "TimerClass8", 260, "Level6Completed"},
                                           Level{11, "TimerClass9", 100, "Level10Completed"}),
                         [](const auto& info) { return std::string(info.param.controller); });

TEST_F(CampaignBinary, TheBotTakesEveryAnimalOfTheFreeHunt) {
    // The bot needs 290-320 s of game time (seeds 1-6; each shot's spread and every bouncing case draw on
    // the random sequence, so any change to the rig moves it): 400 s leaves room.
    auto dumps = Run("--scene 12 --bot --frames 24000");
    ASSERT_EQ(dumps.size(), 1u);
    const json& d = dumps.back();
    EXPECT_EQ(d["scene"]["index"], 12);
    EXPECT_FALSE(d["objectCounts"]["byTag"].contains("Enemy"));
    // The won screen stands over the hunt: with the rig off, the objective's own camera draws it.
    std::vector<std::string> drawing;
    for (const json& cam : d["cameras"]) drawing.push_back(cam["path"].get<std::string>());
    EXPECT_EQ(drawing, std::vector<std::string>{"Mission/cam"});
}

// Level 5 (scene 6): Escape opens the play controller's dialog (time stands still), its restart button
// starts the level again with a fresh clock.
TEST_F(CampaignBinary, AScriptPausesLevelFiveAndRestartsIt) {
    auto paused = Run("--scene 6 --frames 120", "@60 key press Escape\n");
    ASSERT_FALSE(paused.empty());
    EXPECT_EQ(paused.back()["timeScale"], 0.0);
    EXPECT_EQ(paused.back()["shared"]["GamePlay"]["isPause"], true);
    EXPECT_EQ(paused.back()["shared"]["Score"]["isPausee"], false);  // one Escape, one panel
    // Restart: 0.2 W, 0.475 H, 0.2 W x 0.1 H on 1280 x 720.
    auto restarted = Run("--scene 6 --frames 300", "@60 key press Escape\n@120 click 384 378\n");
    ASSERT_FALSE(restarted.empty());
    const json& d = restarted.back();
    EXPECT_EQ(d["scene"]["index"], 6);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["shared"]["GamePlay"]["isPause"], false);
    // Paused and never restarted, the clock would read 134.
    EXPECT_NEAR(d["shared"]["TimerClass4"]["myTimer"].get<double>(), 135.0 - 179.0 / 60.0, 0.3);
}

// Level 1 (scene 2) left alone fails after its 15 s opening shot and 30 s clock; its home button (0.4 W,
// 0.73 H, 0.26 W x 0.11 H) leads to the main menu.
TEST_F(CampaignBinary, AScriptLeavesAFailedLevelThroughItsHomeButton) {
    auto dumps = Run("--scene 2 --frames 2800 --dump-every 2730", "@2740 click 678 565\n");
    ASSERT_GE(dumps.size(), 2u);
    EXPECT_EQ(dumps.front()["shared"]["TimerClass"]["GameOver_bool"], true);
    EXPECT_EQ(dumps.back()["scene"]["index"], 0);
    EXPECT_EQ(dumps.back()["shared"]["TimerClass"]["GameOver_bool"], false);
}

}  // namespace
}  // namespace game::testing
