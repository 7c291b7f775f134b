// The house advert in a real window (Xvfb in CI), over the ads test panel and over the practice range: the
// overlay covers everything, with its picture, its words and the blaze-orange close button on top.
#include "test_paths.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/plakat_demo_script.h"
#include "content_copy_fixture.h"
#include "platform/ads/ads_overlay.h"
#include "platform/ads/ads_system.h"
#include "platform/app/options.h"
#include "platform/app/window_runner.h"
#include "platform/core/component.h"
#include "platform/scene/registry.h"
#include "screenshot_pixels.h"

namespace {

// Asks for the advert until it shows, as a player pressing the advert button would. Loads are made quick
// so the frame count of the run does not depend on how fast the machine draws.
class ShowAdvertSoon : public tg::Behaviour {
public:
    void Awake() override {
        if (auto* ads = engine().system<tg::AdsSystem>()) ads->service().settings.loadSeconds = 0.05;
    }
    void Update() override {
        auto* ads = engine().system<tg::AdsSystem>();
        if (!ads || ads->service().status().showing || ads->service().status().shownCount > 0) return;
        if (game::PlakatDemoScript* plakat = game::PlakatDemoScript::Instance()) plakat->showAds();
    }
};
TG_REGISTER_COMPONENT(ShowAdvertSoon, "ShowAdvertSoon");

using tg::testing::Pixel;
using tg::testing::Shot;

bool BlazeOrange(Pixel p) { return p.r > 200 && p.g > 70 && p.g < 150 && p.b < 70; }
bool White(Pixel p) { return p.r > 215 && p.g > 215 && p.b > 215; }
bool Darkened(Pixel p) { return p.r + p.g + p.b < 100; }

class AdsWindow : public tg::testing::ContentCopyTest {
protected:
    void SetUp() override { CopyContent("tallgrass-ads-"); }

    // Runs `scene` with the advert asked for, in a child process, and reads the shot.
    Shot Run(const std::string& scene) {
        EXPECT_TRUE(SceneWith(scene, R"({"name": "Asker", "components": [{"type": "ShowAdvertSoon"}]})"));
        OnlyScene("scenes/with_advert.json");
        const pid_t child = fork();
        if (child == 0) {
            tg::AppOptions o;
            o.contentDir = (dir_ / "content").string();
            o.dataDir = (dir_ / "data").string();
            o.frames = 90;
            o.screenshot = (dir_ / "shot.png").string();
            _exit(tg::RunWindow(o));
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return Shot(dir_ / "shot.png");
    }
    bool SceneWith(const std::string& scene, const std::string& objectJson) {
        std::ifstream in(dir_ / "content" / scene);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::string objects = "\"objects\": [";
        const size_t at = s.find(objects);
        if (at == std::string::npos) return false;
        s.insert(at + objects.size(), objectJson + ",");
        std::ofstream(dir_ / "content/scenes/with_advert.json") << s;
        return true;
    }
    void ExpectOverlay(const Shot& shot) {
        ASSERT_TRUE(shot.ok() && shot.width() == 1280 && shot.height() == 720);
        const tg::OverlayLayout l = tg::LayoutOverlay(1280, 720);
        const tg::Rect c = l.close;
        // The close button: an orange disc with a white cross, on top of everything.
        EXPECT_GT(shot.Count(int(c.x), int(c.y), int(c.xMax()), int(c.yMax()), BlazeOrange), int(c.width * c.height * 0.3f));
        EXPECT_GT(shot.Count(int(c.x), int(c.y), int(c.xMax()), int(c.yMax()), White), 30);
        // The backdrop darkens the corners; the picture is painted, not dark.
        EXPECT_TRUE(Darkened(shot.at(10, 700))) << shot.at(10, 700);
        const tg::Rect p = l.picture;
        EXPECT_LT(shot.Count(int(p.x), int(p.y), int(p.xMax()), int(p.y + p.height / 2), Darkened), int(p.width * p.height * 0.1f));
        // The headline's white letters under the picture.
        EXPECT_GT(shot.Count(int(l.headline.x), int(l.headline.y), int(l.headline.xMax()), int(l.headline.yMax()), White), 200);
    }
};

// A player's taps in the window, from an input script at fixed 1/60 s frames: the advert button brings the
// advert, the first tap on its close button takes it away, and the panel is back.
TEST_F(AdsWindow, ATapOnTheAdvertButtonShowsItAndATapOnItsCloseButtonClosesIt) {
    const tg::Rect close = tg::LayoutOverlay(1280, 720).close;
    OnlyScene("scenes/ads_panel.json");
    auto run = [&](const std::string& script, const std::string& shot) {
        std::ofstream(dir_ / "script.txt") << script;
        std::ostringstream cmd;
        cmd << "'" << TALLGRASS_BINARY << "' --content '" << (dir_ / "content").string() << "' --data-dir '"
            << (dir_ / "data").string() << "' --scene 0 --windowed 1280x720 --dt 0.0166667 --frames 150 --input '"
            << (dir_ / "script.txt").string() << "' --screenshot '" << (dir_ / shot).string() << "' > '"
            << (dir_ / "log.txt").string() << "' 2>&1";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0) << "see " << (dir_ / "log.txt");
        return Shot(dir_ / shot);
    };
    const std::string ask = "@100 click 1088 360\n";  // the advert button's centre
    const Shot shown = run(ask, "shown.png");
    std::ostringstream tap;
    tap << ask << "@130 tap " << int(close.center().x) << " " << int(close.center().y) << "\n";
    const Shot closed = run(tap.str(), "closed.png");
    ASSERT_TRUE(shown.ok() && closed.ok());
    const int x0 = int(close.x), y0 = int(close.y), x1 = int(close.xMax()), y1 = int(close.yMax());
    EXPECT_GT(shown.Count(x0, y0, x1, y1, BlazeOrange), int(close.width * close.height * 0.3f));
    EXPECT_EQ(closed.Count(x0, y0, x1, y1, BlazeOrange), 0);
    // The panel's "Load" button shows clear and orange again.
    EXPECT_GT(closed.Count(20, 20, 230, 120, BlazeOrange), 10000);
    EXPECT_EQ(shown.Count(20, 20, 230, 120, BlazeOrange), 0);
}

TEST_F(AdsWindow, TheAdvertCoversTheTestPanel) { ExpectOverlay(Run("scenes/ads_panel.json")); }

TEST_F(AdsWindow, TheAdvertCoversThePracticeRange) { ExpectOverlay(Run("scenes/range.json")); }

}  // namespace
