// The practice range in a real window (Xvfb in CI): what the hunter sees from his rise, and what the scoped
// rifle shows with its scope up. Pixels are read from screenshots of the shipped content.
#include "test_paths.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/app/options.h"
#include "platform/app/window_runner.h"
#include "content_copy_fixture.h"
#include "screenshot_pixels.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/change_weapon.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace {

namespace fs = std::filesystem;

// Raises the scope of the gun in hand once, half a second in, as a right click would.
class RaiseScopeOnce : public tg::Behaviour {
public:
    void Update() override {
        if (done_ || Time().time < 0.5f) return;
        if (auto* holder = FindObjectOfType<game::ChangeWeapon>()) holder->Zoom();
        done_ = true;
    }

private:
    bool done_ = false;
};
TG_REGISTER_COMPONENT(RaiseScopeOnce, "RaiseScopeOnce");

using tg::testing::Pixel;
using tg::testing::Shot;

bool Dark(Pixel p) { return p.r + p.g + p.b < 90; }
bool Black(Pixel p) { return p.r < 12 && p.g < 12 && p.b < 12; }
bool Grass(Pixel p) { return p.g > p.r + 15 && p.g > p.b + 40; }
bool Sky(Pixel p) { return p.b > p.r + 40 && p.b > p.g; }
bool White(Pixel p) { return p.r > 215 && p.g > 215 && p.b > 215; }
// The fox's orange coat: no grass, sky or rock colour comes close.
bool Orange(Pixel p) { return p.r > 150 && p.r > p.g + 60 && p.g > p.b + 20; }

class RangeWindow : public tg::testing::ContentCopyTest {
protected:
    void SetUp() override {
        CopyContent("tallgrass-range-");
        // These shots look at the view itself: no controls card over it (the window child inherits this).
        game::FPSInputControllerShared::controlsCardShown = true;
    }
    tg::AppOptions Options(int frames) {
        tg::AppOptions o;
        o.contentDir = (dir_ / "content").string();
        o.dataDir = (dir_ / "data").string();
        o.frames = frames;
        o.screenshot = (dir_ / "shot.png").string();
        return o;
    }
};

TEST_F(RangeWindow, TheHunterSeesSkyGrassAnAnimalTheRifleAndTheCrosshair) {
    OnlyScene("scenes/range.json");
    std::ostringstream cmd;
    cmd << "'" << TALLGRASS_BINARY << "' --content '" << (dir_ / "content").string() << "' --data-dir '"
        << (dir_ / "data").string() << "' --windowed 1280x720 --frames 120 --screenshot '"
        << (dir_ / "shot.png").string() << "' > '" << (dir_ / "log.txt").string() << "' 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << "see " << (dir_ / "log.txt");
    Shot shot(dir_ / "shot.png");
    ASSERT_TRUE(shot.ok() && shot.width() == 1280 && shot.height() == 720);
    EXPECT_TRUE(Sky(shot.at(640, 20))) << shot.at(640, 20);
    EXPECT_TRUE(Sky(shot.at(400, 200))) << shot.at(400, 200);  // right of the minimap
    EXPECT_TRUE(Grass(shot.at(400, 500))) << shot.at(400, 500);
    EXPECT_TRUE(Grass(shot.at(640, 440))) << shot.at(640, 440);
    // Fox1 stands a little right of the centre, 30 m down the slope.
    EXPECT_GT(shot.Count(740, 365, 830, 405, Orange), 10);
    // The rifle's receiver and barrel run from the lower right towards the centre.
    EXPECT_GT(shot.Count(780, 500, 1000, 700, Dark), 2000);
    // The crosshair ring sits in the middle of the screen.
    EXPECT_GT(shot.Count(620, 340, 660, 380, White), 20);
}

TEST_F(RangeWindow, TheScopedRifleWithItsScopeUpShowsTheOverlayAndHidesTheRifle) {
    // The range with one more object that raises the scope; the scoped rifle is the stored choice.
    ASSERT_TRUE(RangeWith(R"({"name": "ScopeUp", "components": [{"type": "RaiseScopeOnce"}]})",
                          "scenes/range_scoped.json"));
    OnlyScene("scenes/range_scoped.json");
    ChooseGun(2);

    // The window runs in a child, so this process never holds a window or a GL context of its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int rc = tg::RunWindow(Options(90));
        _exit(rc);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Shot shot(dir_ / "shot.png");
    ASSERT_TRUE(shot.ok() && shot.width() == 1280 && shot.height() == 720);
    for (Pixel corner : {shot.at(10, 10), shot.at(1270, 10), shot.at(10, 710), shot.at(1270, 710), shot.at(60, 360)})
        EXPECT_TRUE(Black(corner)) << corner;
    // Through the lens: sky above the middle, the magnified slope below it.
    EXPECT_TRUE(Sky(shot.at(560, 150))) << shot.at(560, 150);  // beside the vertical cross-hair
    EXPECT_FALSE(Black(shot.at(640, 500))) << shot.at(640, 500);
    // No crosshair ring and no rifle with the scope up.
    EXPECT_EQ(shot.Count(620, 340, 660, 380, White), 0);
    EXPECT_LT(shot.Count(780, 450, 900, 520, Dark), 50);
}

}  // namespace
