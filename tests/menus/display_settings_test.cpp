// The settings panel's display controls: the frame-rate cap and the render scale step through their
// choices and write the stored keys the window and the renderer read; played through the game binary
// with an input script and read back from the state dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "binary_runner.h"
#include "menus/display_settings.h"
#include "platform/render/render_scale.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

using tg::testing::RunGame;
using tg::testing::TempDir;

TEST(DisplaySettings, TheFrameRateCapStepsThroughItsChoices) {
    EXPECT_EQ(menus::NextFrameRateCap(-1), 30);
    EXPECT_EQ(menus::NextFrameRateCap(30), 60);
    EXPECT_EQ(menus::NextFrameRateCap(60), 0);
    EXPECT_EQ(menus::NextFrameRateCap(0), 30);
    EXPECT_EQ(menus::FrameRateCapText(-1), "FRAME RATE: DISPLAY");
    EXPECT_EQ(menus::FrameRateCapText(30), "FRAME RATE: 30");
    EXPECT_EQ(menus::FrameRateCapText(0), "FRAME RATE: NO CAP");
}

struct StoredScale {
    const char* text;
    float scale;
};

class RenderScaleKey : public ::testing::TestWithParam<StoredScale> {};

TEST_P(RenderScaleKey, ReadsAsANumberFromHalfToOne) {
    auto store = tg::OpenMemoryStore();
    if (*GetParam().text) store->SetString(tg::kRenderScaleKey, GetParam().text);
    EXPECT_FLOAT_EQ(menus::StoredRenderScale(*store), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Menu, RenderScaleKey,
                         ::testing::Values(StoredScale{"", 1.0f}, StoredScale{"0.75", 0.75f}, StoredScale{"0.50", 0.5f},
                                           StoredScale{"0.2", 0.5f}, StoredScale{"1.5", 1.0f}, StoredScale{"abc", 1.0f},
                                           StoredScale{"0.8x", 1.0f}, StoredScale{"nan", 1.0f},
                                           StoredScale{"-inf", 1.0f}));

TEST(DisplaySettings, TheRenderScaleStepsDownAndWrapsToFull) {
    std::vector<float> seen;
    float s = 1.0f;
    for (int i = 0; i < 5; ++i) seen.push_back(s = menus::NextRenderScale(s));
    EXPECT_EQ(seen, (std::vector<float>{0.85f, 0.7f, 0.5f, 1.0f, 0.85f}));
    EXPECT_FLOAT_EQ(menus::NextRenderScale(0.6f), 0.5f);  // a hand-written value steps to the next below
    EXPECT_EQ(menus::RenderScaleValue(0.85f), "0.85");
    EXPECT_EQ(menus::RenderScaleText(0.7f), "RENDER SCALE: 70%");
}

// Headless runs of the main menu with one dump every 10 frames: the script opens the settings panel at
// frame 20, then presses a button at frames 40, 60, 80 and 100; each dump 10 frames later shows the key
// written and the new caption.
class DisplaySettingsBinary : public ::testing::Test {
protected:
    static nlohmann::json ButtonStartingWith(const nlohmann::json& dump, const std::string& caption) {
        for (const auto& g : dump.at("gui"))
            if (g.at("kind") == "Button" && g.at("text").get<std::string>().rfind(caption, 0) == 0) return g;
        return nullptr;
    }
    static std::string Centre(const nlohmann::json& rect) {
        return std::to_string(static_cast<int>(rect[0].get<float>() + rect[2].get<float>() / 2)) + " " +
               std::to_string(static_cast<int>(rect[1].get<float>() + rect[3].get<float>() / 2));
    }
    std::vector<nlohmann::json> Run(const std::string& script, int frames) {
        auto r = RunGame("--headless --list campaign --scene 0 --data-dir " + dir.Path("data") + " --frames " +
                         std::to_string(frames) + " --input " + dir.Write("s.txt", script) + " --dump-state " +
                         dir.Path("dump.json") + " --dump-every 10");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(dir.Read("dump.json"));
        for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }
    // Where the settings panel shows the button with `caption`, from a run that only opens the panel.
    std::string Locate(const std::string& caption) {
        auto dumps = Run(openSettings, 30);
        if (dumps.size() < 3) return "";
        auto button = ButtonStartingWith(dumps[2], caption);
        EXPECT_FALSE(button.is_null()) << "no button " << caption;
        return button.is_null() ? "" : Centre(button.at("rect"));
    }
    static std::string StoredAt(const nlohmann::json& dump, const char* key) {
        const auto& store = dump.at("store");
        return store.contains(key) ? store.at(key).at("value").get<std::string>() : "";
    }
    TempDir dir;
    std::string openSettings;
    void SetUp() override {
        // The settings button, found in a first pass of the main page.
        auto dumps = Run("", 20);
        ASSERT_GE(dumps.size(), 2u);
        auto settings = ButtonStartingWith(dumps[1], "SETTINGS");
        ASSERT_FALSE(settings.is_null());
        const auto& r = settings.at("rect");
        // The pill fills the left part of its wide rect.
        openSettings = "@20 click " + std::to_string(static_cast<int>(r[0].get<float>() + 60)) + " " +
                       std::to_string(static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2)) + "\n";
    }
};

TEST_F(DisplaySettingsBinary, EachPressOfTheFrameRateButtonStoresTheNextCapAndShowsIt) {
    const std::string at = Locate("FRAME RATE");
    ASSERT_FALSE(at.empty());
    auto dumps = Run(openSettings + "@40 click " + at + "\n@60 click " + at + "\n@80 click " + at + "\n@100 click " + at + "\n", 110);
    ASSERT_GE(dumps.size(), 11u);
    const std::pair<int, const char*> expected[] = {{2, ""}, {4, "30"}, {6, "60"}, {8, "0"}, {10, "30"}};
    const char* captions[] = {"FRAME RATE: DISPLAY", "FRAME RATE: 30", "FRAME RATE: 60", "FRAME RATE: NO CAP", "FRAME RATE: 30"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& d = dumps[static_cast<size_t>(expected[i].first)];
        EXPECT_EQ(StoredAt(d, "FrameRateCap"), expected[i].second) << "frame " << d.at("frame");
        auto button = ButtonStartingWith(d, "FRAME RATE");
        ASSERT_FALSE(button.is_null());
        EXPECT_EQ(button.at("text"), captions[i]);
        // Readable on a 720-pixel screen and inside its button, as the dump reports them.
        EXPECT_GE(button.at("fontSize").get<int>(), 22);
        const auto& r = button.at("rect");
        const auto& t = button.at("textRect");
        EXPECT_GE(t[0].get<float>(), r[0].get<float>());
        EXPECT_LE(t[0].get<float>() + t[2].get<float>(), r[0].get<float>() + r[2].get<float>());
    }
}

TEST_F(DisplaySettingsBinary, EachPressOfTheRenderScaleButtonStoresTheNextScale) {
    const std::string at = Locate("RENDER SCALE");
    ASSERT_FALSE(at.empty());
    auto dumps = Run(openSettings + "@40 click " + at + "\n@60 click " + at + "\n@80 click " + at + "\n@100 click " + at + "\n", 110);
    ASSERT_GE(dumps.size(), 11u);
    const std::pair<int, const char*> expected[] = {{2, ""}, {4, "0.85"}, {6, "0.70"}, {8, "0.50"}, {10, "1.00"}};
    const char* captions[] = {"RENDER SCALE: 100%", "RENDER SCALE: 85%", "RENDER SCALE: 70%", "RENDER SCALE: 50%",
                              "RENDER SCALE: 100%"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& d = dumps[static_cast<size_t>(expected[i].first)];
        EXPECT_EQ(StoredAt(d, "RenderScale"), expected[i].second) << "frame " << d.at("frame");
        EXPECT_EQ(ButtonStartingWith(d, "RENDER SCALE").at("text"), captions[i]);
    }
}

}  // namespace
}  // namespace game::testing
