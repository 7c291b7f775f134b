// Window test (Xvfb in CI): each display setting chosen on the settings panel takes effect from the next
// frame of the same run, not only after a restart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ostream>
#include <string>

#include "binary_runner.h"

namespace tg {
namespace {

using testing::RunGame;
using testing::TempDir;

struct DisplaySettingCase {
    const char* name;
    int buttonY;           // 1280x720: the DISPLAY panel's button on the right (docs/menus.md)
    const char* key;       // what the button stores
    const char* value;     // after one press
    const char* appliedLine;  // what the window or the renderer logs once it uses it
};

void PrintTo(const DisplaySettingCase& c, std::ostream* os) { *os << c.name; }

class DisplaySettingsWindow : public ::testing::TestWithParam<DisplaySettingCase> {};

TEST_P(DisplaySettingsWindow, TheSettingChosenOnThePanelHoldsAtOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const DisplaySettingCase& c = GetParam();
    TempDir dir;
    // The settings pill at the left opens the panel; then one press on the setting's button.
    const std::string script = dir.Write("s.txt", "@20 click 60 449\n@40 click 1100 " + std::to_string(c.buttonY) + "\n");
    auto r = RunGame("--list campaign --scene 0 --windowed 1280x720 --data-dir " + dir.Path("data") +
                         " --frames 60 --input " + script + " --dump-state " + dir.Path("dump.json"),
                     "timeout 60 ");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto dump = nlohmann::json::parse(dir.Read("dump.json"));
    EXPECT_EQ(dump.at("store").at(c.key).at("value"), c.value);
    bool applied = false;
    for (const auto& line : dump.at("log")) applied |= line.get<std::string>() == c.appliedLine;
    EXPECT_TRUE(applied) << dump.at("log").dump();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DisplaySettingsWindow,
    ::testing::Values(DisplaySettingCase{"FrameRateCap", 252, "FrameRateCap", "30", "window: frame-rate cap 30 fps"},
                      DisplaySettingCase{"RenderScale", 396, "RenderScale", "0.85", "render: the 3D view at 85 %"}),
    [](const ::testing::TestParamInfo<DisplaySettingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
