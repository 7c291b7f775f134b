/*
 * Knocks a target over by turning it and checks when the DummyTarget on a separate watcher object
 * puts it back in its starting pose. Both tests run one frame before they disturb the target, then
 * judge the result by the hited flag and the target's pose.
 */
#include <gtest/gtest.h>

#include "ballistics/dummy_target.h"
#include "ballistics_fixture.h"

namespace game::testing {
namespace {

using tg::Quaternion;
using tg::Vector3;

class DummyTargetTest : public BallisticsFixture, public ::testing::WithParamInterface<float> {
protected:
    DummyTarget* MakeDummy() {
        target_ = Make("Dummy");
        target_->transform()->SetPositionAndRotation({1, 0, 5}, Quaternion::Euler(0, 45, 0));
        auto* dummy = Make("DummyWatcher")->AddComponent<DummyTarget>();
        dummy->Target = target_;
        return dummy;
    }
    tg::GameObject* target_ = nullptr;
};

TEST_P(DummyTargetTest, StandsUpAfterFiveTimesTheTimeScale) {
    const float scale = GetParam();
    DummyTarget* dummy = MakeDummy();
    Step();
    time().timeScale = scale;
    target_->transform()->SetPositionAndRotation({3, -1, 6}, Quaternion::Euler(80, 45, 10));
    Step();
    ASSERT_TRUE(dummy->hited);
    const float knocked = time().time;
    // The wait shrinks with the scale just as game time does: at 0.5 it is 2.5 s on the game
    // clock, which is still 5 s of real time, or about 300 frames.
    const float wait = 5.0f * scale;

    ASSERT_TRUE(StepUntil([&] { return !dummy->hited; }, 2000));
    const float waited = time().time - knocked;
    EXPECT_GT(waited, wait);
    // The end of the wait is seen only on a frame boundary, so it may run over by one scaled
    // frame.
    EXPECT_LE(waited, wait + kFrame * scale + 1e-4f);
    EXPECT_EQ(target_->transform()->position(), Vector3(1, 0, 5));
    EXPECT_EQ(target_->transform()->rotation(), Quaternion::Euler(0, 45, 0));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DummyTargetTest, ::testing::Values(1.0f, 0.5f, 0.1f));

TEST_F(DummyTargetTest, APushWithoutATurnIsNotAKnockOver) {
    DummyTarget* dummy = MakeDummy();
    Step();
    target_->transform()->SetPosition({9, 9, 9});
    // Six seconds outlast the 5 s wait at scale 1. The unchanged position below is the real proof,
    // since hited would be false after a stand-up too.
    Step(static_cast<int>(6.0f / kFrame));
    EXPECT_FALSE(dummy->hited);
    EXPECT_EQ(target_->transform()->position(), Vector3(9, 9, 9));
}

}  // namespace
}  // namespace game::testing
