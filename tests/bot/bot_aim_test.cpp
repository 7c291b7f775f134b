#include <gtest/gtest.h>

#include "bot/bot_aim.h"

namespace game::bot {
namespace {

using tg::Vector3;

struct ErrorCase {
    const char* name;
    Vector3 view, target;
    float yaw, pitch;
};

class AimErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AimErrorTest, TurnsTheShortWayRound) {
    const ErrorCase& c = GetParam();
    LookAngles e = AimError(c.view, c.target);
    EXPECT_NEAR(e.yaw, c.yaw, 1e-3f);
    EXPECT_NEAR(e.pitch, c.pitch, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimErrorTest,
    ::testing::Values(ErrorCase{"Right", {0, 0, 1}, {1, 0, 1}, 45, 0}, ErrorCase{"Left", {0, 0, 1}, {-1, 0, 0}, -90, 0},
                      ErrorCase{"Up", {0, 0, 1}, {0, 1, 1}, 0, 45},
                      // Facing -z with the target a little to the right of it: across the 180 degree seam.
                      ErrorCase{"AcrossTheSeam", {0.1f, 0, -1}, {-0.1f, 0, -1}, 11.4212f, 0},
                      ErrorCase{"DownFromLookingUp", {0, 1, 1}, {0, -1, 1}, 0, -90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookInputTest, TurnsByTheGainOfWhatWillStillBeMissing) {
    AimTuning t;
    t.gain = 0.5f;
    t.sensitivityX = 15.0f;
    t.sensitivityY = 7.5f;
    // 10 degrees right to go, 4 of them already given and not yet shown: half of the other 6.
    tg::Vector2 in = LookInputFor({10, 0}, {4, 0, 0}, t);
    EXPECT_NEAR(in.x * 15.0f, 3.0f, 1e-4f);
    EXPECT_NEAR(in.y, 0.0f, 1e-6f);
    // The view looks 6 degrees too high only because of recoil, which dies away by itself: no correction.
    in = LookInputFor({0, -6}, {0, 0, 6}, t);
    EXPECT_NEAR(in.y, 0.0f, 1e-6f);
    // Pitch uses its own sensitivity.
    in = LookInputFor({0, 2}, {}, t);
    EXPECT_NEAR(in.y * 7.5f, 1.0f, 1e-4f);
}

TEST(LookInputTest, NeverTurnsFasterThanAHand) {
    AimTuning t;
    t.gain = 1.0f;
    t.maxTurnPerFrame = 12.0f;
    tg::Vector2 in = LookInputFor({170, -90}, {}, t);
    EXPECT_NEAR(in.x * t.sensitivityX, 12.0f, 1e-4f);
    EXPECT_NEAR(in.y * t.sensitivityY, -12.0f, 1e-4f);
}

}  // namespace
}  // namespace game::bot
