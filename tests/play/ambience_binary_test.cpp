// The range's ambience end to end, through the game binary with an input script and the state dump: the
// loops follow their cycle and the flocks take off after one click of the fire button, at 10 and 60 fps.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "binary_runner.h"

namespace tg {
namespace {

using testing::RunGame;
using testing::TempDir;

struct FrameRate {
    const char* dt;
    int frames;  // 6 s of game time
    int fireAt;  // frame of the click, 0.5 s in
};

class AmbienceBinaryTest : public ::testing::TestWithParam<FrameRate> {};

TEST_P(AmbienceBinaryTest, OneShotSendsTheFlocksUpAndTheLoopsRunTheirCycle) {
    const FrameRate& f = GetParam();
    TempDir dir;
    const std::string script = dir.Write("fire.txt", "@" + std::to_string(f.fireAt) + " click 640 360\n");
    const std::string range = "--headless --scene " + std::to_string(testing::CampaignIndexOf("scenes/range.json"));
    auto r = RunGame(range + " --dt " + f.dt + " --frames " + std::to_string(f.frames) + " --input " + script +
                     " --dump-state " + dir.Path("state.json") + " --dump-every " + std::to_string(f.frames / 6));
    ASSERT_EQ(r.exitCode, 0) << r.out;

    // One dump a game second: birds perched until the alarm a second after the shot, then all aloft.
    std::istringstream lines(dir.Read("state.json"));
    int second = 0, perchedBefore = -1, flyingAfter = -1;
    std::string line;
    while (std::getline(lines, line)) {
        const auto d = nlohmann::json::parse(line);
        const auto& amb = d.at("ambience");
        ++second;
        if (second == 1) perchedBefore = amb.at("birds").at("perched").get<int>();
        if (second == 6) {
            flyingAfter = amb.at("birds").at("flying").get<int>();
            // 6 s in: the cycle's second window, wind and birdsong together.
            const auto& on = amb.at("sounds").at(0).at("on");
            EXPECT_EQ(on, nlohmann::json::array({"Wind", "Birds"})) << on;
            EXPECT_FALSE(amb.at("sounds").at(0).at("hurryUp").get<bool>());
        }
    }
    EXPECT_GE(perchedBefore, 4);
    EXPECT_EQ(flyingAfter, perchedBefore);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AmbienceBinaryTest,
                         ::testing::Values(FrameRate{"0.0166667", 360, 30}, FrameRate{"0.1", 60, 5}),
                         [](const auto& info) { return "Frames" + std::to_string(info.param.frames / 6) + "PerSecond"; });

}  // namespace
}  // namespace tg
