// The command line: `--bench` alone times the game, `--bench NAME` picks a measuring suite instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/options.h"

namespace tg {
namespace {

TEST(Options, BenchTakesASuiteNameOnlyWhenOneFollows) {
    struct Case {
        std::vector<std::string> args;
        std::string suite;
        int frames;
    };
    const Case cases[] = {
        {{"--bench"}, "", -1},
        {{"--bench", "--frames", "30"}, "", 30},
        {{"--bench", "animals"}, "animals", -1},
        {{"--bench", "animals", "--frames", "30"}, "animals", 30},
        {{"--frames", "5", "--bench", "animals"}, "animals", 5},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->bench);
        EXPECT_EQ(o->benchSuite, c.suite) << c.args.size();
        EXPECT_EQ(o->frames, c.frames);
    }
}

}  // namespace
}  // namespace tg
