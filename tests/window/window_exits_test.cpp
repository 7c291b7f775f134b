// Window tests (Xvfb in CI): a windowed run that cannot do its job ends with a non-zero code and one line
// naming what failed and why, instead of a black window that never closes or a silent success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exit_fixture.h"

namespace tg {
namespace {

using testing::kUnknownComponentLine;
using testing::LastLine;
using testing::RunExitFixture;
using testing::RunResult;
using testing::TempDir;

class WindowExits : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    // A windowed run of scene `scene` of the exit fixture; `timeout` ends a run that would never end.
    RunResult Window(int scene, const std::string& more) {
        return RunExitFixture("--data-dir " + dir.Path("data") + " --scene " + std::to_string(scene) + " " + more,
                              "timeout 60 ");
    }
    TempDir dir;
};

TEST_F(WindowExits, ABrokenSceneEndsTheWindowedRun) {
    RunResult r = Window(3, "");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(LastLine(r.out), kUnknownComponentLine) << r.out;
}

TEST_F(WindowExits, AScreenshotThatCannotBeWrittenFailsWithPathAndReason) {
    const std::string notAFolder = dir.Write("file.txt", "x");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {notAFolder + "/shot.png", "Not a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RunResult r = Window(0, "--frames 3 --screenshot " + c.path);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_EQ(LastLine(r.out), "tallgrass: --screenshot " + c.path + ": " + c.reason) << r.out;
    }
    RunResult good = Window(0, "--frames 3 --screenshot " + dir.Path("shot.png"));
    EXPECT_EQ(good.exitCode, 0) << good.out;
}

}  // namespace
}  // namespace tg
