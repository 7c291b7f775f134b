// Window test (Xvfb in CI): a level paused through the input script keeps its 3D picture while it stands,
// and the frame on screen is the one a fresh drawing gives, pixel for pixel; the game's state is the same
// with the picture kept as drawn anew, and play goes on after Resume.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>
#include <string>

#include "binary_runner.h"
#include "screenshot_pixels.h"

namespace tg {
namespace {

using testing::HashOf;
using testing::RunGame;
using testing::RunResult;
using testing::Shot;
using testing::TempDir;

int LinesWith(const std::string& out, const std::string& what) {
    int n = 0;
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
}

struct PausedLevel {
    RunResult run;
    nlohmann::json state;
};

// Level 2 for `frames` frames at a fixed step, Escape pressed at frame 20, then whatever `more` says.
PausedLevel Play(const TempDir& dir, const std::string& name, const std::string& keep, int frames,
                 const std::string& more = "") {
    const std::string script = dir.Write(name + ".txt", "@20 key press Escape\n" + more);
    const std::string args = "--scene " + std::to_string(testing::CampaignIndexOf("scenes/level2.json")) +
                             " --list campaign --dt 0.0166667 --windowed 1280x720 --state-hash --frames " +
                             std::to_string(frames) + " --input " + script + " --data-dir " + dir.Path(name) +
                             " --screenshot " + dir.Path(name + ".png") + " --dump-state " + dir.Path(name + ".json");
    PausedLevel p{RunGame(args, "TALLGRASS_KEEP_SCENE=" + keep + " timeout 120 "), {}};
    p.state = nlohmann::json::parse(dir.Read(name + ".json"), nullptr, false);
    return p;
}

TEST(PausedLevelWindow, TheKeptPictureIsTheFreshOneAndTheStateStaysRight) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    TempDir dir;
    // The pointer comes to rest over the pause board's Restart button: its hover look is drawn at once.
    const std::string hover = "@50 mouse at 384 378\n";
    const PausedLevel kept = Play(dir, "kept", "log", 90, hover), fresh = Play(dir, "fresh", "0", 90, hover);
    ASSERT_EQ(kept.run.exitCode, 0) << kept.run.out;
    ASSERT_EQ(fresh.run.exitCode, 0) << fresh.run.out;
    ASSERT_TRUE(kept.state.is_object() && fresh.state.is_object());
    EXPECT_EQ(kept.state["timeScale"], 0.0) << "paused";
    EXPECT_EQ(kept.state["store"]["paused"]["value"], 1);
    EXPECT_EQ(kept.state["time"], fresh.state["time"]);
    EXPECT_FALSE(HashOf(kept.run).empty()) << kept.run.out;
    EXPECT_EQ(HashOf(kept.run), HashOf(fresh.run)) << "keeping the picture changed the game";
    // Seventy paused frames: drawn anew only while something still settled, then shown again.
    EXPECT_LT(LinesWith(kept.run.out, "still scene drawn anew"), 10) << kept.run.out;
    EXPECT_EQ(LinesWith(fresh.run.out, "still scene drawn anew"), 0);
    // Once it stands, its frames are left out (neither drawn nor swapped); the hover draws one, and they are
    // left out again until the screenshot draws one.
    EXPECT_GE(LinesWith(kept.run.out, "still frame drawn (gui)"), 1) << kept.run.out;
    EXPECT_GE(LinesWith(kept.run.out, "still frames left out"), 2) << kept.run.out;
    EXPECT_EQ(LinesWith(fresh.run.out, "still frames left out"), 0);

    Shot a(dir.Path("kept.png")), b(dir.Path("fresh.png"));
    ASSERT_TRUE(a.ok() && b.ok());
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const testing::Pixel p = a.at(x, y), q = b.at(x, y);
            differ += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    EXPECT_EQ(differ, 0) << "pixels of the kept frame unlike the fresh one";

    // Resumed (R): game time runs again and the level plays on.
    const PausedLevel resumed = Play(dir, "resumed", "1", 90, "@60 key press R\n");
    ASSERT_EQ(resumed.run.exitCode, 0) << resumed.run.out;
    EXPECT_EQ(resumed.state["timeScale"], 1.0);
    EXPECT_EQ(resumed.state["store"]["paused"]["value"], 0);
    EXPECT_GT(resumed.state["time"].get<double>(), kept.state["time"].get<double>() + 0.4);
}

}  // namespace
}  // namespace tg
