#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/refresh_cadence.h"

namespace tg {
namespace {

// Refreshes in `seconds` of frames of `dt` each.
int Refreshes(RefreshCadence& c, float dt, float seconds) {
    int n = 0;
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) n += c.Due(dt);
    return n;
}

TEST(RefreshCadence, SameRefreshesPerSecondAtEveryFrameRateUpToItsOwn) {
    struct Case {
        float dt;
        int perTwoSeconds;  // the first frame included
    };
    // 10 a second: at 60, 25 and 20 fps every 6th, 2.5th and 2nd frame, at 10 fps every frame; slower
    // frame rates refresh every frame.
    for (Case c : {Case{1 / 60.0f, 20}, Case{1 / 25.0f, 20}, Case{1 / 20.0f, 20}, Case{1 / 144.0f, 20},
                   Case{1 / 10.0f, 20}, Case{1 / 5.0f, 10}}) {
        RefreshCadence cadence(10);
        EXPECT_EQ(Refreshes(cadence, c.dt, 2.0f), c.perTwoSeconds) << c.dt;
    }
}

TEST(RefreshCadence, FirstFrameAndFrameAfterInvalidateDraw) {
    RefreshCadence c(10);
    EXPECT_TRUE(c.Due(1 / 60.0f));
    EXPECT_FALSE(c.Due(1 / 60.0f));
    c.Invalidate();
    EXPECT_TRUE(c.Due(1 / 60.0f));
    EXPECT_FALSE(c.Due(1 / 60.0f));
}

TEST(RefreshCadence, LongStallDoesNotCatchUpInBursts) {
    RefreshCadence c(10);
    EXPECT_TRUE(c.Due(0));
    EXPECT_TRUE(c.Due(2.0f));         // two seconds stalled: one refresh, not twenty
    EXPECT_FALSE(c.Due(1 / 60.0f));   // then the steady rate again
}

TEST(RefreshCadence, BadFrameTimesNeverRefreshAndZeroRateDrawsEveryFrame) {
    RefreshCadence c(10);
    EXPECT_TRUE(c.Due(0));
    for (float dt : {std::nanf(""), -1.0f, INFINITY}) EXPECT_FALSE(c.Due(dt)) << dt;
    RefreshCadence always(0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(always.Due(1 / 60.0f));
}

}  // namespace
}  // namespace tg
