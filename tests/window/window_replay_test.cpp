// Window test (Xvfb in CI): a windowed session recorded with a fixed step replays headless to the same
// state hash, as a bug report made in the window would be replayed by a developer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "binary_runner.h"

namespace tg {
namespace {

using testing::HashOf;
using testing::RunGame;
using testing::RunResult;
using testing::TempDir;


TEST(WindowReplay, AWindowedRecordingReplaysHeadlessToTheSameHash) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    TempDir dir;
    const std::string script = dir.Write("play.txt",
                                         "@5 mouse move 40 -10\n@30 mouse button left press\n@40 key down W\n"
                                         "@100 key up W\n@110 key press R\n");
    const std::string range = "--scene " + std::to_string(testing::CampaignIndexOf("scenes/range.json")) +
                              " --list campaign --dt 0.0166667 --frames 150 --windowed 1280x720 --state-hash";
    RunResult window = RunGame(range + " --data-dir " + dir.Path("window") + " --input " + script + " --record " +
                                   dir.Path("rec.txt"),
                               "timeout 120 ");
    ASSERT_EQ(window.exitCode, 0) << window.out;
    const std::string rec = dir.Read("rec.txt");
    EXPECT_NE(rec.find("\n@40 key down W\n"), std::string::npos) << rec;
    RunResult replay = RunGame(range + " --headless --data-dir " + dir.Path("headless") + " --input " +
                               dir.Path("rec.txt"));
    ASSERT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_FALSE(HashOf(window).empty()) << window.out;
    EXPECT_EQ(HashOf(replay), HashOf(window));
}

}  // namespace
}  // namespace tg
