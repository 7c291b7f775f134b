// The menus end to end through the game's automation: the binary run headless with the input scripts of
// tests/scenarios/scripts (clicks at 1280x720) and the bot, read back from the state dump.
#include "test_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class MenuWalk : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("tg_menu_walk_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
    }
    // Runs the game on `script` for `frames` frames (the data folder is kept between runs of one test) and
    // returns the state dump; `args` adds options.
    json Run(const std::string& script, int frames, const std::string& args = "") {
        const std::string dump = (dir_ / "state.json").string();
        const std::string cmd = std::string(TALLGRASS_BINARY) + " --headless --data-dir " + (dir_ / "data").string() +
                                " --frames " + std::to_string(frames) + " --input " + TALLGRASS_TEST_DIR +
                                "/scenarios/scripts/" + script + " --dump-state " + dump + " " + args + " > " +
                                (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dump);
        return in ? json::parse(in, nullptr, false) : json();
    }
    static json Key(const json& state, const char* key) {
        return state["store"].contains(key) ? state["store"][key]["value"] : json();
    }
    static int Buttons(const json& state, int style) {
        int n = 0;
        for (const json& item : state["gui"]) n += item["kind"] == "Button" && item["styleIndex"] == style;
        return n;
    }
    fs::path dir_;
};

TEST_F(MenuWalk, AFreshPlayerGoesFromTheMenuThroughTheLevelSelectionAndWinsLevelOne) {
    const json s = Run("campaign_walk.txt", 2400, "--bot");
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["scene"]["list"], "campaign");
    EXPECT_GE(s["scene"]["index"].get<int>(), 3);  // on past level 1
    EXPECT_EQ(Key(s, "Load"), 1);
    EXPECT_EQ(Key(s, "GunSelect"), 0);
    EXPECT_EQ(Key(s, "Level1Completed"), 1);
}

TEST_F(MenuWalk, TheHuntsChosenInTheMenuOpenTheFoxWhoseFirstHuntWonOpensTheSecond) {
    json s = Run("hunts_walk.txt", 3600, "--bot");
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["scene"]["file"], "scenes/hunt_fox1.json");
    EXPECT_EQ(Key(s, "SceneList"), "hunts");
    ASSERT_EQ(Key(s, "Fox2"), 1);
    // Next start: no --list, so the game opens on the hunts, and hunt 2 of the fox is open.
    s = Run("hunts_second.txt", 120);
    EXPECT_EQ(s["scene"]["list"], "hunts");
    EXPECT_EQ(s["scene"]["file"], "scenes/hunt_fox2.json");
}

TEST_F(MenuWalk, OnAFreshStoreTheSecondGroupIsLocked) {
    const json s = Run("group_lock.txt", 60);
    EXPECT_EQ(s["scene"]["index"], 0);
    EXPECT_EQ(Buttons(s, 24), 0);  // the group number is a label, not a button
    EXPECT_EQ(Buttons(s, 25), 1);  // the lock
    EXPECT_EQ(Buttons(s, 26), 0);  // no play button
}

TEST_F(MenuWalk, EscapeOpensTheQuitDialogAndQuitEndsTheGame) {
    const json s = Run("quit_dialog.txt", 600);
    ASSERT_TRUE(s.is_object());
    EXPECT_LT(s["frame"].get<int>(), 600);
}

}  // namespace
}  // namespace game::testing
