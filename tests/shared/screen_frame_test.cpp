// The 16:9 frame that boards are laid out on: the plain fractions on a 16:9 screen, sizes from the
// height elsewhere, placed against its edge or in the middle, and moved onto a narrower screen as a group.
#include <gtest/gtest.h>

#include "shared/screen_frame.h"

namespace game {
namespace {

struct FrameCase {
    float W, H;
    ScreenAnchor anchor;
    float x;  // screen x of the board at fraction 0.34 (0.4 wide, 0.8 high at 0.1)
};

TEST(ScreenFrame, BoardsKeepTheirShapeAndTheirPlaceOnEveryScreen) {
    const FrameCase cases[] = {
        {1280, 720, ScreenAnchor::Left, 435.2f},     {1280, 720, ScreenAnchor::Middle, 435.2f},
        {1280, 720, ScreenAnchor::Right, 435.2f},    {2400, 1080, ScreenAnchor::Left, 652.8f},
        {2400, 1080, ScreenAnchor::Middle, 892.8f},  {2400, 1080, ScreenAnchor::Right, 1132.8f},
        {1024, 768, ScreenAnchor::Left, 464.21f},    {1024, 768, ScreenAnchor::Middle, 293.55f},
        {1024, 768, ScreenAnchor::Right, 122.88f},
    };
    for (const FrameCase& c : cases) {
        const ScreenFrame f(c.W, c.H, c.anchor);
        const tg::Rect r = f.Frac(0.34f, 0.1f, 0.4f, 0.8f);
        const std::string what = std::to_string(c.W) + "x" + std::to_string(c.H) + " anchor " +
                                 std::to_string(static_cast<int>(c.anchor));
        EXPECT_NEAR(r.x, c.x, 0.05f) << what;
        EXPECT_NEAR(r.y, 0.1f * c.H, 1e-3f) << what;
        EXPECT_NEAR(r.width / r.height, 0.4f * 16.0f / 9.0f / 0.8f, 1e-4f) << what << ": the shape of 16:9";
        EXPECT_NEAR(r.height, 0.8f * c.H, 1e-3f) << what;
    }
}

TEST(ScreenFrame, OnASixteenByNineScreenEveryRectIsThePlainFraction) {
    for (float H : {720.0f, 1080.0f}) {
        const float W = H * 16.0f / 9.0f;
        for (ScreenAnchor a : {ScreenAnchor::Left, ScreenAnchor::Middle, ScreenAnchor::Right}) {
            const tg::Rect r = ScreenFrame(W, H, a).Frac(0.31f, 0.05f, 0.42f, 0.9f);
            EXPECT_FLOAT_EQ(r.x, 0.31f * W);
            EXPECT_FLOAT_EQ(r.width, 0.42f * W);
            const tg::Rect s = ScreenFrame(W, H, a).At(0.46f, 0.51f, 60.0f, 30.0f);
            EXPECT_FLOAT_EQ(s.x, 0.46f * W);
            EXPECT_FLOAT_EQ(s.width, 60.0f);
        }
    }
}

struct ShowCase {
    float W, H;
    ScreenAnchor anchor;
    float x, w;   // the group's span, fractions of the frame
    float left;   // where the span's left edge lands
};

TEST(ScreenFrame, ShowingMovesTheFrameJustEnoughToBringTheGroupOnTheScreen) {
    const ShowCase cases[] = {
        {1024, 768, ScreenAnchor::Middle, 0.34f, 0.4f, 293.55f},  // already on: stays
        {1024, 768, ScreenAnchor::Middle, 0.34f, 0.65f, 0.0f + 1024 - 0.65f * 1365.33f},  // pulled in from the right
        {1024, 768, ScreenAnchor::Left, 0.1f, 0.45f, 136.53f},
        {1024, 768, ScreenAnchor::Middle, 0.05f, 0.4f, 0.0f},    // pushed in from the left
        {1024, 768, ScreenAnchor::Middle, 0.0f, 1.0f, 0.0f},     // wider than the screen: its left edge on it
        {2400, 1080, ScreenAnchor::Middle, 0.74f, 0.25f, 1660.8f},
    };
    for (const ShowCase& c : cases) {
        const ScreenFrame f = ScreenFrame(c.W, c.H, c.anchor).Showing(c.x, c.w);
        EXPECT_NEAR(f.X(c.x), c.left, 0.05f) << c.W << "x" << c.H << " span " << c.x << " + " << c.w;
        EXPECT_NEAR(f.X(c.x + c.w) - f.X(c.x), c.w * c.H * 16.0f / 9.0f, 1e-2f) << "the span keeps its size";
    }
}

}  // namespace
}  // namespace game
