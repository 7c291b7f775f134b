#include <gtest/gtest.h>

#include "platform/render/terrain_drawing.h"

namespace tg {
namespace {

TEST(TerrainDrawing, ChunksCoverTheWholeGridFacingUpAtTheSampledHeights) {
    TerrainShape s;
    s.columns = 21;
    s.rows = 13;
    s.spacing = {2.0f, 3.0f};
    s.origin = {-10, 5, 40};
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) s.heights.push_back(0.1f * c + 0.2f * r);
    auto chunks = BuildTerrainChunks(s, 8);
    ASSERT_EQ(chunks.size(), 3u * 2u);  // 20 x 12 cells in chunks of 8
    size_t triangles = 0;
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Mesh& m : chunks) {
        triangles += m.indices.size() / 3;
        lo = Vector3::Min(lo, m.boundsMin);
        hi = Vector3::Max(hi, m.boundsMax);
        for (auto& v : m.vertices) {
            float c = (v.position.x - s.origin.x) / s.spacing.x, r = (v.position.z - s.origin.z) / s.spacing.y;
            EXPECT_NEAR(v.position.y, s.origin.y + 0.1f * c + 0.2f * r, 1e-4f);
        }
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
            // Counter-clockwise from above in left-handed space: the plain cross product points down.
            EXPECT_LT(Vector3::Cross(b - a, c - a).y, 0.0f);
        }
    }
    EXPECT_EQ(triangles, 20u * 12u * 2u);
    EXPECT_EQ(lo, Vector3(-10, 5, 40));
    EXPECT_EQ(hi, Vector3(30, 5 + 2.0f + 2.4f, 76));
}

TEST(TerrainDrawing, TreesBecomeOneMeshStandingOnTheirFeet) {
    Mesh forest = BuildForestMesh({{{0, 2, 0}, 10, 3}, {{20, -1, 5}, 5, 2}});
    ASSERT_FALSE(forest.indices.empty());
    EXPECT_NEAR(forest.boundsMin.y, -1.0f, 1e-4f);
    EXPECT_NEAR(forest.boundsMax.y, 12.0f, 1e-4f);
    EXPECT_TRUE(BuildForestMesh({}).indices.empty());
    TerrainShape tooSmall;
    tooSmall.columns = 1;
    tooSmall.rows = 5;
    tooSmall.heights.assign(5, 0.0f);
    EXPECT_TRUE(BuildTerrainChunks(tooSmall).empty());
}

}  // namespace
}  // namespace tg
