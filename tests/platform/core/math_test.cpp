/*
 * Pins down the conventions of the math types with values that can be worked out by hand:
 * quaternion order and direction of turn, the range of Euler readings, the tolerance of vector
 * equality and the limits of the scalar helpers. The Random test draws many values to check the
 * bounds and then compares two generators with equal seeds. No state is shared between the tests,
 * so they can run in any order.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace tg {
namespace {

TEST(Math, EulerAppliesZThenXThenY) {
    // Pitch 90 about x turns forward into down; yaw 90 about y turns forward into right.
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3(0, -1, 0));
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3(1, 0, 0));
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3(0, 1, 0));
    // z first, then x, then y: the composed rotation equals the product y * x * z.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost factor acts first, so the z turn stands last and the y turn
    // first.
    Quaternion byHand = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(q == byHand);
}

TEST(Math, EulerReadingsAreIn0To360AndRoundTrip) {
    struct Case { Vector3 in, expected; };
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},
        {{20, 200, -30}, {20, 200, 330}},
        {{-0.0001f, 0, 0}, {0, 0, 0}},
    };
    // The last case guards the wrap: adding 360 to -0.0001 gives 359.9999, which is below 360 but
    // far from the expected 0, so a tiny negative angle has to read as 0. Whole turns drop out
    // too: 725 - 2 * 360 = 5.
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_NEAR(e.x, c.expected.x, 2e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.expected.y, 2e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.z, c.expected.z, 2e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_GE(e.x, 0.0f); EXPECT_LT(e.x, 360.0f);
        EXPECT_GE(e.y, 0.0f); EXPECT_LT(e.y, 360.0f);
        EXPECT_GE(e.z, 0.0f); EXPECT_LT(e.z, 360.0f);
    }
}

TEST(Math, LookRotationFacesTheDirectionWithUpKept) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    EXPECT_EQ(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
    EXPECT_NEAR((q * Vector3::up()).y, 1.0f, 1e-5);
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3);
    // Straight down does not produce NaN.
    Quaternion down = Quaternion::LookRotation({0, -1, 0});
    EXPECT_EQ(down * Vector3::forward(), Vector3(0, -1, 0));
}

TEST(Math, SlerpIsClampedAndTakesTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
    // From 10 to 350 the short way is 20 degrees through 0, so halfway is 0; the long way would
    // give 180.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 0.0f, 1e-3);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-2);
}

TEST(Math, VectorEqualityHasTolerance) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 2e-5f, 2, 3));
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // 10 - 350 is -340, and adding a full turn gives the shorter 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // The result is not wrapped: 350 plus half of the 20 degree difference stays 360 and does not
    // become 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    // The value climbs to 2 and comes back, so 3 lands on 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-2), 0);
}

TEST(Random, RangesFollowTheirRules) {
    Random r(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);  // int max is exclusive
        sawMin |= v == 3;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);  // float max is inclusive
        ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.Range(5, 5), 5);
    // With max at or below min there is nothing to choose from, and min comes back.
    EXPECT_EQ(r.Range(5, 2), 5);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));  // seeded runs repeat
}

}  // namespace
}  // namespace tg
