// The game binary's exits as a new player meets them: every failure ends with a non-zero code and one line
// that names what failed and why; listing scenes is a success.
#include <gtest/gtest.h>

#include <string>

#include "exit_fixture.h"

namespace tg {
namespace {

using testing::kExitContent;
using testing::kUnknownComponentLine;
using testing::LastLine;
using testing::RunExitFixture;
using testing::RunGame;
using testing::RunResult;

// Scenes 1 to 4 of the fixture's campaign list each fail in a different way, and each run must
// exit with 1 and print its reason as the very last line. Scene numbers count from 0, so scene 1
// is the second entry of the list.
TEST(ExitCodes, ASceneThatDoesNotLoadEndsTheRunNamingItsFileAndProblem) {
    struct Case {
        int scene;
        std::string line;
    };
    const Case cases[] = {
        {1, "tallgrass: scene 1 of the campaign list did not load: scenes/missing.json: missing scene file"},
        {2, "tallgrass: scene 2 of the campaign list did not load: scenes/broken.json: bad JSON at line 2, column 1: "
            "syntax error while parsing object key - unexpected end of input; expected string literal"},
        {3, kUnknownComponentLine},
        {4, "tallgrass: scene 4 of the campaign list did not load: scenes/bad_field.json: "
            "/objects/0/components/0/intensity: expected a number, got a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        RunResult r = RunExitFixture("--headless --frames 600 --scene " + std::to_string(c.scene) +
                                     " --dump-state /dev/null");
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_EQ(LastLine(r.out), c.line) << r.out;
    }
    // Scene 0 of the same fixture exits with 0, which ties the failures above to their scene files
    // rather than to the fixture or its flags.
    RunResult good = RunExitFixture("--headless --frames 5 --scene 0");
    EXPECT_EQ(good.exitCode, 0) << good.out;
}

TEST(ExitCodes, ListWithoutAValuePrintsEveryListAndSucceeds) {
    for (const char* args : {"--list --content ", "--list --headless --content "}) {
        SCOPED_TRACE(args);
        RunResult r = RunGame(args + kExitContent);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // The whole output is compared, so a stray extra line fails the test. Scenes 1 to 4 do not
        // load, yet they are listed like the good one and the exit code stays 0.
        EXPECT_EQ(r.out,
                  "campaign (5 scenes):\n"
                  "   0  ok  (scenes/ok.json)\n"
                  "   1  missing  (scenes/missing.json)\n"
                  "   2  broken  (scenes/broken.json)\n"
                  "   3  unknown_component  (scenes/unknown_component.json)\n"
                  "   4  bad_field  (scenes/bad_field.json)\n"
                  "hunts (1 scene):\n"
                  "   0  ok  (scenes/ok.json)\n");
    }
}

TEST(ExitCodes, CountsAreSpelledForOneAndForMany) {
    struct Case {
        const char* list;
        const char* line;
    };
    // Index 9 lies past the end of both lists, whose sizes of 1 and 5 call for the singular and
    // the plural.
    const Case cases[] = {
        {"hunts", "--scene 9: the hunts list has 1 scene"},
        {"campaign", "--scene 9: the campaign list has 5 scenes"},
    };
    for (const auto& c : cases) {
        RunResult r = RunGame("--headless --content " + kExitContent + " --scene 9 --list " + c.list);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(LastLine(r.out), c.line);
    }
}

TEST(ExitCodes, AWindowWithoutADisplaySaysSoAndSuggestsHeadless) {
    // Unsetting these variables takes away the X11 and Wayland displays and any forced SDL driver.
    // If the game hangs instead of giving up, timeout stops it after 20 seconds with its own code
    // 124, which fails the check for 1.
    RunResult r = RunExitFixture("--scene 0", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    const std::string line = LastLine(r.out);
    // A result of 0 means the line starts with this text; what follows "no " is left open.
    EXPECT_EQ(line.rfind("tallgrass: no ", 0), 0u) << r.out;
    EXPECT_NE(line.find("run with --headless, or under a virtual display (xvfb-run"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tg
