/*
 * Checks two questions about ground seen from a camera: whether a view ray is sure to land on a
 * square of ground, and whether a terrain lies under the camera with enough clearance. GroundUnder
 * answers the second and fills in the GroundExtent that RayMeetsGround takes for the first. Both
 * are run over tables of named cases, with doubtful ones expected to say no.
 */
#include <gtest/gtest.h>

#include "platform/render/ground_cover.h"
#include "platform/render/terrain_drawing.h"

namespace tg {
namespace {

// A 100 m square whose lowest ground is at y = 0.
const GroundExtent kSquare{-50, -50, 50, 50, 0};

TEST(GroundCover, ARayMeetsTheGroundOnlyWhenItComesDownOverTheSquareWithinReach) {
    struct Case {
        const char* what;
        Vector3 from, dir;
        float maxDepth;
        bool meets;
    };
    // From 10 m up, a slope of -0.25 lands 40 m out, inside the edge at 50 but beyond a depth of
    // 30. A slope of -0.1 would land at 100, and -10 / 49.5 lands half a metre short of the edge,
    // which still counts as a miss.
    const Case cases[] = {
        {"straight down from above the middle", {0, 10, 0}, {0, -1, 0}, 1000, true},
        {"down and ahead, landing 40 m out", {0, 10, 0}, {0, -0.25f, 1}, 1000, true},
        {"level with the horizon", {0, 10, 0}, {0, 0, 1}, 1000, false},
        {"upwards", {0, 10, 0}, {0, 0.3f, 1}, 1000, false},
        {"down but landing past the edge", {0, 10, 0}, {0, -0.1f, 1}, 1000, false},
        {"down but landing beyond the far plane", {0, 10, 0}, {0, -0.25f, 1}, 30, false},
        {"from outside the square", {-60, 10, 0}, {0.5f, -0.25f, 0}, 1000, false},
        {"from below the lowest ground", {0, -1, 0}, {0, -1, 0}, 1000, false},
        {"landing just inside the edge margin", {0, 10, 0}, {0, -10.0f / 49.5f, 1}, 1000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RayMeetsGround(kSquare, c.from, c.dir, c.maxDepth), c.meets) << c.what;
}

TEST(GroundCover, ATerrainCountsWhenTheCameraStandsOverItClearOfTheGroundUnderIt) {
    TerrainShape s;
    s.columns = 5;
    s.rows = 3;
    s.spacing = {10, 20};
    s.origin = {-20, 2, 100};
    // Heights are relative to the origin's y of 2, so the lowest sample, -1, gives a lowest ground
    // of 1.
    s.heights = {0, 1, 2, 3, 4, 1, 2, 3, 4, 5, -1, 3, 4, 5, 6};  // row 1 column 1: 2, row 2 column 0: -1
    struct Case {
        const char* what;
        Vector3 camera;
        bool counts;
    };
    // At x = -5, z = 110 the cell's corners are 1, 2, 2 and 3, so its top is at 2 + 3 = 5. The
    // last case is exactly the required 1 m above the corner at 8, and both the edge and that
    // clearance count as inside.
    const Case cases[] = {
        {"two metres over the highest corner of its cell", {-5, 2 + 3 + 2, 110}, true},
        {"half a metre over it", {-5, 2 + 3 + 0.5f, 110}, false},
        {"under the ground", {-5, 0, 110}, false},
        {"beside the square", {-25, 20, 110}, false},
        {"beyond its far rows", {-5, 20, 141}, false},
        {"over its last corner", {20, 2 + 6 + 1, 140}, true},
    };
    for (const Case& c : cases) {
        GroundExtent g;
        ASSERT_EQ(GroundUnder(s, c.camera, 1.0f, g), c.counts) << c.what;
        // The extent is checked only when GroundUnder says yes.
        if (!c.counts) continue;
        EXPECT_FLOAT_EQ(g.minX, -20) << c.what;
        EXPECT_FLOAT_EQ(g.maxX, 20) << c.what;
        EXPECT_FLOAT_EQ(g.minZ, 100) << c.what;
        EXPECT_FLOAT_EQ(g.maxZ, 140) << c.what;
        EXPECT_FLOAT_EQ(g.lowest, 1) << c.what;
    }
    GroundExtent g;
    s.heights.pop_back();  // fewer heights than samples: no ground to trust
    EXPECT_FALSE(GroundUnder(s, {-5, 20, 110}, 1.0f, g));
}

}  // namespace
}  // namespace tg
