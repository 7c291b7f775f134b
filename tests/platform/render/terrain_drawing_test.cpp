#include <gtest/gtest.h>

#include <cmath>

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

TEST(TerrainDrawing, TheBiomeColoursTheGroundHighGroundAndSteepGroundDiffer) {
    // A flat hollow at the left, a steep bank in the middle, a flat top at the right.
    TerrainShape s;
    s.columns = 30;
    s.rows = 3;
    s.spacing = {2.0f, 2.0f};
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) s.heights.push_back(c < 10 ? 0.0f : c < 20 ? (c - 10) * 3.0f : 30.0f);
    auto colourAt = [](const std::vector<Mesh>& chunks, float x) {
        for (const Mesh& m : chunks)
            for (const MeshVertex& v : m.vertices)
                if (std::fabs(v.position.x - x) < 0.01f && v.position.z == 2.0f) return v.color;
        return Color::clear();
    };
    for (const char* biome : {"meadow", "savanna", "snow"}) {
        const BiomePalette pal = PaletteFor(biome);
        auto chunks = BuildTerrainChunks(s, 16, pal);
        const Color hollow = colourAt(chunks, 4), bank = colourAt(chunks, 30), top = colourAt(chunks, 50);
        // Within the mottling (under a tenth) of the palette's colours; patches and tracks may darken or lighten.
        auto near = [](Color a, Color b, float tol) {
            return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
        };
        EXPECT_TRUE(near(bank, pal.slope, 0.12f)) << biome;
        EXPECT_FALSE(near(hollow, top, 0.02f)) << biome;
        EXPECT_TRUE(near(hollow, pal.low, 0.2f) || near(hollow, pal.patch, 0.2f) || near(hollow, pal.path, 0.2f))
            << biome;
    }
    EXPECT_NE(colourAt(BuildTerrainChunks(s, 16, PaletteFor("snow")), 4),
              colourAt(BuildTerrainChunks(s, 16, PaletteFor("meadow")), 4));
}

TEST(TerrainDrawing, TreesSwayFromTheirTopsAndEveryKindStandsItsHeight) {
    for (const char* biome : {"pine", "meadow", "savanna"}) {
        Mesh forest = BuildForestMesh({{{0, 2, 0}, 10, 3}}, PaletteFor(biome));
        ASSERT_FALSE(forest.indices.empty()) << biome;
        EXPECT_NEAR(forest.boundsMin.y, 2.0f, 0.05f) << biome;
        EXPECT_NEAR(forest.boundsMax.y, 12.0f, 0.3f) << biome;
        for (const MeshVertex& v : forest.vertices) {
            const float expected = std::pow(Mathf::Clamp01((v.position.y - 2.0f) / 10.0f), 2.0f);
            EXPECT_NEAR(v.uv.y, expected, 1e-4f) << biome;  // the foot stands still, the top leans most
        }
    }
    // Two trees of one kind get their own tints.
    Mesh two = BuildForestMesh({{{0, 0, 0}, 8, 3}, {{30, 0, 17}, 8, 3}}, PaletteFor("pine"));
    const size_t half = two.vertices.size() / 2;
    EXPECT_NE(two.vertices[half - 1].color, two.vertices.back().color);
}

}  // namespace
}  // namespace tg
