// Window tests: run the game in a real window (Xvfb in CI) on a small content folder, take a screenshot
// and read its pixels.
#include "test_paths.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screenshot_pixels.h"

namespace {

namespace fs = std::filesystem;

using tg::testing::Pixel;
using tg::testing::Shot;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        dir_ = fs::temp_directory_path() / ("tallgrass-window-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(TALLGRASS_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    }
    // Plays `sceneFile` (under content/) as the only scene for `frames` frames and returns the screenshot.
    fs::path Run(const std::string& sceneFile, int frames = 8, const std::string& extraArgs = "") {
        std::ofstream(dir_ / "content/scenes/campaign.list.json") << "[\"" << sceneFile << "\"]";
        const fs::path png = dir_ / "shot.png";
        std::ostringstream cmd;
        cmd << "'" << TALLGRASS_BINARY << "' --content '" << (dir_ / "content").string() << "' --data-dir '"
            << (dir_ / "data").string() << "' --windowed 1280x720 " << extraArgs << " --frames " << frames << " --screenshot '"
            << png.string() << "' > '" << (dir_ / "log.txt").string() << "' 2>&1";
        int rc = std::system(cmd.str().c_str());
        EXPECT_EQ(rc, 0) << "see " << (dir_ / "log.txt");
        return png;
    }
    std::string LogText() const {
        std::ifstream in(dir_ / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteScene(const std::string& name, const std::string& json) {
        std::ofstream(dir_ / "content" / name) << json;
    }
    fs::path dir_;
};

TEST_F(WindowTest, DemoSceneShowsSkyGroundAndItsButton) {
    Shot shot(Run("scenes/demo.scene.json"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    Pixel sky = shot.at(640, 5), ground = shot.at(640, 450);
    EXPECT_GT(sky.b, sky.r + 40) << sky;
    EXPECT_GT(sky.b, sky.g) << sky;
    EXPECT_GT(ground.g, ground.r) << ground;
    EXPECT_GT(ground.g, ground.b + 30) << ground;
    // The button (skin style 1, green) fills 0.04..0.30 W x 0.80..0.87 H; the panel around it is dark.
    Pixel inButton = shot.at(70, 600), aboveButton = shot.at(70, 560), rightOfButton = shot.at(400, 600);
    EXPECT_GT(inButton.g, 100) << inButton;
    EXPECT_GT(inButton.g, inButton.r + 50) << inButton;
    EXPECT_LT(aboveButton.g, 90) << aboveButton;
    EXPECT_LT(rightOfButton.g, 90) << rightOfButton;
}

TEST_F(WindowTest, WeaponLayerDrawsOverTheWorld) {
    // A red wall right in front of the eye fills the left half of the view; behind it, on the weapon layer
    // that the world camera leaves out, a blue box in the middle and a half-clear green pane above it. The
    // weapon camera draws them over the wall and over the sky or background, and a half-clear white pane
    // of the world, nearer than the box, never whitens it: the weapon's depths lie nearer than any of the
    // world's, however the frame orders the two cameras' parts.
    const char* scene = R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "CLEAR", "backgroundColor": [0, 0, 0, 1], "cullingMask": -257}],
       "children": [{"name": "GunCamera", "components": [
        {"type": "Camera", "depth": 1, "clearFlags": "Depth", "cullingMask": 256}]}]},
      {"name": "Wall", "position": [-5, 0, 1], "scale": [10, 20, 0.1], "components": [
        {"type": "MeshRenderer", "mesh": {"primitive": "box"}, "material": {"kind": "unlit", "color": [1, 0, 0, 1]}}]},
      {"name": "Haze", "position": [0, -0.2, 0.6], "scale": [4, 0.4, 0.01], "components": [
        {"type": "MeshRenderer", "mesh": {"primitive": "box"},
         "material": {"kind": "transparent", "color": [1, 1, 1, 0.6]}}]},
      {"name": "Gun", "layer": 8, "position": [0, 0, 3], "components": [
        {"type": "MeshRenderer", "mesh": {"primitive": "box"}, "material": {"kind": "unlit", "color": [0, 0, 1, 1]}}]},
      {"name": "Glass", "layer": 8, "position": [0, 1.2, 2.5], "scale": [3, 0.6, 0.1], "components": [
        {"type": "MeshRenderer", "mesh": {"primitive": "box"},
         "material": {"kind": "transparent", "color": [0, 1, 0, 0.5]}}]}
    ]})";
    for (const std::string clear : {"SolidColor", "Skybox"}) {
        SCOPED_TRACE(clear);
        std::string json = scene;
        json.replace(json.find("CLEAR"), 5, clear);
        WriteScene("scenes/layers.json", json);
        Shot shot(Run("scenes/layers.json", 3));
        ASSERT_TRUE(shot.ok());
        // The box: over the wall, over the sky, and under the world's white pane.
        for (Pixel gun : {shot.at(600, 300), shot.at(700, 300), shot.at(600, 430), shot.at(700, 430)}) {
            EXPECT_GT(gun.b, 200) << gun;
            EXPECT_LT(gun.r + gun.g, 60) << gun;
        }
        Pixel wall = shot.at(100, 300);
        EXPECT_GT(wall.r, 200) << wall;
        EXPECT_LT(wall.b, 40) << wall;
        // The green pane blends over the wall and over what is right of it.
        Pixel glassOnWall = shot.at(500, 60), glassOnSky = shot.at(800, 60), besideGlass = shot.at(1100, 60);
        EXPECT_LT(glassOnWall.r, wall.r - 80) << glassOnWall << " on " << wall;
        EXPECT_GT(glassOnWall.g, wall.g + 40) << glassOnWall << " on " << wall;
        EXPECT_GT(glassOnSky.g, glassOnSky.r + 25) << glassOnSky;
        EXPECT_GT(glassOnSky.g, glassOnSky.b + 25) << glassOnSky;
        EXPECT_GT(std::abs(glassOnSky.g - besideGlass.g) + std::abs(glassOnSky.b - besideGlass.b), 40)
            << glassOnSky << " beside " << besideGlass;
    }
}

TEST_F(WindowTest, FlippedDrawTextureMirrorsAboutItsStartingEdge) {
    // width -200 from x = 600: the image's left (red) column lands at x = 600, its right (blue) one at 400.
    WriteScene("scenes/flip.json", R"({"objects": [
      {"name": "Eye", "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Panel", "components": [
        {"type": "DemoPanel", "relative": false, "panelRect": [0, 0, 0, 0], "buttonRect": [-50, -50, 10, 10],
         "imageRect": [600, 100, -200, 100],
         "image": {"recipe": "gradient", "direction": "horizontal", "from": [1, 0, 0, 1], "to": [0, 0, 1, 1],
                   "width": 64, "height": 4, "repeat": false}}]}
    ]})");
    Shot shot(Run("scenes/flip.json", 3));
    ASSERT_TRUE(shot.ok());
    Pixel nearStart = shot.at(595, 150), nearEnd = shot.at(405, 150);
    EXPECT_GT(nearStart.r, 200) << nearStart;
    EXPECT_LT(nearStart.b, 60) << nearStart;
    EXPECT_GT(nearEnd.b, 200) << nearEnd;
    EXPECT_LT(nearEnd.r, 60) << nearEnd;
    for (Pixel outside : {shot.at(395, 150), shot.at(605, 150), shot.at(500, 95), shot.at(500, 205)}) {
        EXPECT_LT(outside.r + outside.g + outside.b, 30) << outside;
    }
}

TEST_F(WindowTest, ARenderScaleDrawsTheViewSmallerAndStretchesItSmoothly) {
    // A white box's upright edge across a black view: drawn at full size the edge is hard (no grey on the
    // row); drawn at half size and stretched, the pixels at the edge blend. The picture keeps its size.
    WriteScene("scenes/edge.json", R"({"objects": [
      {"name": "Eye", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5, "clearFlags": "SolidColor",
         "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Box", "position": [-4.1, 0, 0], "scale": [10, 4, 1], "components": [
        {"type": "MeshRenderer", "mesh": {"primitive": "box"}, "material": {"kind": "unlit", "color": [1, 1, 1, 1]}}]}
    ]})");
    auto greys = [](const Shot& shot) {
        return shot.Count(0, 360, 1279, 360, [](Pixel p) { return p.g > 30 && p.g < 225; });
    };
    struct Case {
        const char* args;
        bool blended;
        const char* logged;  // "": nothing said
    };
    for (Case c : {Case{"", false, ""}, Case{"--render-scale 1", false, ""},
                   Case{"--render-scale 0.5", true, "the 3D view at 50 %"},
                   Case{"--render-scale 0.1", true, "the 3D view at 50 %"}}) {
        Shot shot(Run("scenes/edge.json", 3, c.args));
        ASSERT_TRUE(shot.ok()) << c.args;
        EXPECT_EQ(shot.width(), 1280) << c.args;
        EXPECT_EQ(shot.height(), 720) << c.args;
        EXPECT_GT(shot.at(200, 360).g, 230) << c.args;  // inside the box
        EXPECT_LT(shot.at(1100, 360).g, 20) << c.args;  // the black beyond it
        EXPECT_EQ(greys(shot) > 0, c.blended) << c.args;
        if (*c.logged) {
            EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.args << ": " << LogText();
        }
        else EXPECT_EQ(LogText().find("the 3D view at"), std::string::npos) << c.args;
    }
}

}  // namespace
