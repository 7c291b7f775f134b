// The ads test panel end to end through the game binary: an input script taps the advert button, the
// advert's close button (found in the state dump) and a panel button; the dump's "ads" section shows the
// advert loaded, showing and closed, and the panel answering again afterwards.
#include "test_paths.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_list.h"

namespace {

namespace fs = std::filesystem;

int PanelIndex() {
    std::vector<tg::SceneProblem> problems;
    auto list = tg::ReadSceneList(TALLGRASS_CONTENT_DIR, "campaign", problems);
    if (!list) return -1;
    for (size_t i = 0; i < list->scenes.size(); ++i)
        if (list->scenes[i] == "scenes/ads_panel.json") return static_cast<int>(i);
    return -1;
}

class AdsAutomation : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tallgrass-ads-auto-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir / "data"); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the panel headless for `frames` with `script`, dumping every 10 frames; the dumps by frame.
    std::vector<nlohmann::json> Run(const std::string& script, int frames, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(TALLGRASS_BINARY) + " --headless --scene " + std::to_string(PanelIndex()) +
                                " --frames " + std::to_string(frames) + " --data-dir " + (dir / "data").string() +
                                " --input " + (dir / "script.txt").string() + " --dump-every 10 --dump-state " +
                                (dir / "dump.jsonl").string() + " " + extra + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int status = p ? pclose(p) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        std::vector<nlohmann::json> dumps(frames + 1);
        std::ifstream in(dir / "dump.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto d = nlohmann::json::parse(line);
            dumps.at(d["frame"].get<int>()) = d;
        }
        return dumps;
    }
    static int Stored(const nlohmann::json& dump, const char* key) {
        return dump["store"].contains(key) ? dump["store"][key]["value"].get<int>() : 0;
    }
};

// 1280 x 720: the advert button's centre is (1088, 360) and the panel's "Load" button's (128, 72).
TEST_F(AdsAutomation, TheAdvertShowsOnRequestClosesOnTheFirstTapAndThePanelCarriesOn) {
    const int panel = PanelIndex();
    ASSERT_GE(panel, 0);
    // First run: ask for the advert once it has loaded, and read where its close button is.
    auto first = Run("@100 click 1088 360\n@110 click 128 72\n", 120);
    ASSERT_FALSE(first[80].is_null());
    EXPECT_TRUE(first[80]["ads"]["loading"]);  // a load takes 1.5 s of real time
    EXPECT_FALSE(first[80]["ads"]["showing"]);
    const auto& shown = first[120]["ads"];
    ASSERT_TRUE(shown["showing"]) << shown;
    EXPECT_EQ(Stored(first[120], "Load"), 0);  // the tap on "Load" under the advert reached nothing
    const auto close = shown["closeButton"];
    ASSERT_EQ(close.size(), 4u);
    const int cx = static_cast<int>(close[0].get<double>() + close[2].get<double>() / 2);
    const int cy = static_cast<int>(close[1].get<double>() + close[3].get<double>() / 2);

    // Second run: the same, then one tap on the close button and one on "Load".
    std::ostringstream script;
    script << "@100 click 1088 360\n@110 click 128 72\n@130 tap " << cx << " " << cy << "\n@150 click 128 72\n";
    auto second = Run(script.str(), 160);
    EXPECT_TRUE(second[130]["ads"]["showing"]);
    EXPECT_FALSE(second[140]["ads"]["showing"]);
    EXPECT_EQ(second[140]["ads"]["shownCount"], 1);
    EXPECT_EQ(Stored(second[140], "Load"), 0);  // the closing tap did not land on the panel
    EXPECT_EQ(Stored(second[160], "Load"), 1);  // the panel answers again
}

TEST_F(AdsAutomation, WithNoAdsTheButtonBringsNothingAndThePanelStillWorks) {
    auto dumps = Run("@100 click 1088 360\n@110 click 128 72\n", 120, "--no-ads");
    EXPECT_TRUE(dumps[120]["ads"]["switchedOff"]);
    EXPECT_FALSE(dumps[120]["ads"]["loaded"]);
    EXPECT_FALSE(dumps[120]["ads"]["showing"]);
    EXPECT_EQ(Stored(dumps[120], "Load"), 1);
}

}  // namespace
