// Window test (Xvfb in CI): the frame-rate cap chosen on the settings panel holds from the next frame of
// the same run, not only after a restart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "binary_runner.h"

namespace tg {
namespace {

using testing::RunGame;
using testing::TempDir;

TEST(FrameCapWindow, TheCapChosenInTheSettingsHoldsAtOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    TempDir dir;
    // 1280x720: the settings pill at the left, the frame-rate button on the panel's right (docs/menus.md).
    const std::string script = dir.Write("s.txt", "@20 click 60 449\n@40 click 1100 252\n");
    auto r = RunGame("--list campaign --scene 0 --windowed 1280x720 --data-dir " + dir.Path("data") +
                         " --frames 60 --input " + script + " --dump-state " + dir.Path("dump.json"),
                     "timeout 60 ");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto dump = nlohmann::json::parse(dir.Read("dump.json"));
    EXPECT_EQ(dump.at("store").at("FrameRateCap").at("value"), "30");
    bool applied = false;
    for (const auto& line : dump.at("log")) applied |= line.get<std::string>() == "window: frame-rate cap 30 fps";
    EXPECT_TRUE(applied) << dump.at("log").dump();
}

}  // namespace
}  // namespace tg
