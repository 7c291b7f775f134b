// Window test (Xvfb in CI): the render scale chosen on the settings panel reaches the renderer in the
// same run, from the next frame drawn.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "binary_runner.h"

namespace tg {
namespace {

using testing::RunGame;
using testing::TempDir;

TEST(RenderScaleWindow, TheScaleChosenInTheSettingsIsDrawnAtOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    TempDir dir;
    // 1280x720: the settings pill at the left, the render-scale button on the panel's right (docs/menus.md).
    const std::string script = dir.Write("s.txt", "@20 click 60 449\n@40 click 1100 396\n");
    auto r = RunGame("--list campaign --scene 0 --windowed 1280x720 --data-dir " + dir.Path("data") +
                         " --frames 60 --input " + script + " --dump-state " + dir.Path("dump.json"),
                     "timeout 60 ");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto dump = nlohmann::json::parse(dir.Read("dump.json"));
    EXPECT_EQ(dump.at("store").at("RenderScale").at("value"), "0.85");
    bool drawn = false;
    for (const auto& line : dump.at("log")) drawn |= line.get<std::string>() == "render: the 3D view at 85 %";
    EXPECT_TRUE(drawn) << dump.at("log").dump();
}

}  // namespace
}  // namespace tg
