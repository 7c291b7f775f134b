/*
 * Feeds frame times in milliseconds to FrameTimes and checks the percentiles and the summary line,
 * which reads all zeros before the first frame is added.
 */
#include "platform/app/frame_times.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

TEST(FrameTimes, NearestRankPercentilesOfTheFramesInAnyOrder) {
    FrameTimes t;
    EXPECT_EQ(t.Summary(), "p50=0.0000 p90=0.0000 p99=0.0000 max=0.0000");
    for (int i = 100; i >= 1; --i) t.Add(i);  // 1..100 ms, slowest first
    // With 100 frames, 99.5 percent falls between ranks 99 and 100 and takes the higher, 100 ms; 0
    // percent gives the fastest frame.
    const struct {
        double percent, ms;
    } cases[] = {{0, 1}, {50, 50}, {90, 90}, {99, 99}, {99.5, 100}, {100, 100}};
    for (const auto& c : cases) EXPECT_EQ(t.Percentile(c.percent), c.ms) << c.percent;
    EXPECT_EQ(t.Summary(), "p50=50.0000 p90=90.0000 p99=99.0000 max=100.0000");

    FrameTimes one;
    one.Add(2.5);
    EXPECT_EQ(one.Summary(), "p50=2.5000 p90=2.5000 p99=2.5000 max=2.5000");
}

}  // namespace
}  // namespace tg
