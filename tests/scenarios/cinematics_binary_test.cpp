// The shot on film end to end through the automation interface: the game binary run headless on a long
// shot set up for it (tests/scenes/cinematics/long_shot.json), one left click from an input script, the
// state dumped every 5 frames. A wounded stag makes it a kill shot for the bullet cam; a healthy one
// leaves the shot to the action camera director.
#include "test_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A copy of the shipped content whose campaign holds only the long shot, with the stag at `hp`.
class LongShotRun {
public:
    explicit LongShotRun(int hp) {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("tg_longshot_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
        fs::copy(TALLGRASS_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
        std::string scene = ReadFile(fs::path(TALLGRASS_TEST_DIR) / "scenes/cinematics/long_shot.json");
        const std::string wounded = "\"hp\": 30";
        scene.replace(scene.find(wounded), wounded.size(), "\"hp\": " + std::to_string(hp));
        std::ofstream(dir_ / "content/scenes/long_shot.json") << scene;
        std::ofstream(dir_ / "content/scenes/campaign.list.json") << "[\"scenes/long_shot.json\"]";
        std::ofstream(dir_ / "in.txt") << "@30 mouse button left press\n";
    }
    ~LongShotRun() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs `frames` frames; the dumps in order, or none when the run failed.
    std::vector<json> Run(int frames) {
        const std::string cmd = std::string("'") + TALLGRASS_BINARY + "' --headless --scene 0 --content '" +
                                (dir_ / "content").string() + "' --data-dir '" + (dir_ / "data").string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir_ / "in.txt").string() +
                                "' --dump-state '" + (dir_ / "d.jsonl").string() + "' --dump-every 5 > '" +
                                (dir_ / "log.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir_ / "log.txt");
        std::vector<json> dumps;
        std::ifstream in(dir_ / "d.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) dumps.push_back(json::parse(line));
        return dumps;
    }

private:
    fs::path dir_;
};

std::vector<std::string> Cameras(const json& d) {
    std::vector<std::string> out;
    for (const json& c : d["cameras"]) out.push_back(c["path"].get<std::string>());
    return out;
}

int Count(const json& d, const char* name) {
    const json& byName = d["objectCounts"]["byName"];
    return byName.contains(name) ? byName[name].get<int>() : 0;
}

int Died(const json& d) { return d["shared"]["Status5"]["died"].get<int>(); }

// Only the hunter's camera and ears, time at its normal pace.
void ExpectPlayerHasTheScreen(const json& d) {
    EXPECT_EQ(Cameras(d), std::vector<std::string>{"Player/FPSCamera"}) << d["frame"];
    for (const json& l : d["listeners"])
        EXPECT_EQ(l["enabled"].get<bool>(), l["path"] == "Player/FPSCamera") << l["path"];
    EXPECT_EQ(d["timeScale"].get<float>(), 1.0f);
    EXPECT_EQ(d["fixedDeltaTime"].get<float>(), 0.02f);
}

TEST(CinematicsBinary, TheDirectorFilmsTheLongShotInSlowMotionAndHandsTheScreenBack) {
    LongShotRun run(100);
    const std::vector<json> dumps = run.Run(900);
    ASSERT_GT(dumps.size(), 100u);
    size_t filmed = 0, slowed = 0, last = 0;
    for (size_t i = 0; i < dumps.size(); ++i) {
        const json& d = dumps[i];
        if (Cameras(d) == std::vector<std::string>{"ActionCamera"}) {
            ++filmed;
            last = i;
            if (d["timeScale"].get<float>() < 1.0f) ++slowed;
            EXPECT_TRUE(d["cinematics"]["director"]["filming"].get<bool>());
        }
    }
    EXPECT_GT(filmed, 10u);
    EXPECT_EQ(slowed, filmed);
    EXPECT_EQ(Count(dumps[last], "BulletCam"), 0);
    ASSERT_LT(last + 1, dumps.size());
    ExpectPlayerHasTheScreen(dumps.back());
    EXPECT_FALSE(dumps.back()["cinematics"]["director"]["filming"].get<bool>());
    EXPECT_EQ(Died(dumps.back()), 0);  // a head shot takes 30 of 100
}

TEST(CinematicsBinary, TheBulletCamFilmsTheKillAndTheRigGoesASecondAfterTheImpact) {
    LongShotRun run(30);
    const std::vector<json> dumps = run.Run(900);
    ASSERT_GT(dumps.size(), 100u);
    float impact = -1.0f, gone = -1.0f;
    bool rigView = false, closingView = false, slowed = false;
    for (const json& d : dumps) {
        const auto cams = Cameras(d);
        rigView = rigView || cams == std::vector<std::string>{"BulletCam/RigCam"};
        closingView = closingView || cams == std::vector<std::string>{"StyleCam"};
        if (Count(d, "BulletCam") > 0) slowed = slowed || d["timeScale"].get<float>() < 1.0f;
        const bool hit = d["cinematics"].contains("bulletCam") && d["cinematics"]["bulletCam"]["impact"].get<bool>();
        if (hit && impact < 0.0f) impact = d["time"].get<float>();
        if (impact >= 0.0f && gone < 0.0f && Count(d, "BulletCam") == 0) gone = d["time"].get<float>();
        EXPECT_LE(Died(d), 1);
        if (impact < 0.0f) {
            EXPECT_EQ(Died(d), 0) << "struck before the film showed it, frame " << d["frame"];
        }
    }
    EXPECT_TRUE(rigView);
    EXPECT_TRUE(closingView);
    EXPECT_TRUE(slowed);
    ASSERT_GE(impact, 0.0f);
    ASSERT_GE(gone, 0.0f);
    EXPECT_NEAR(gone - impact, 1.1f, 0.15f);  // dumps every 5 frames
    ExpectPlayerHasTheScreen(dumps.back());
    EXPECT_EQ(Died(dumps.back()), 1);
    EXPECT_EQ(Count(dumps.back(), "Stag"), 0);  // replaced by its dead body
}

}  // namespace
}  // namespace game::testing
