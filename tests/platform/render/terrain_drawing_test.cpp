/*
 * Checks the meshes made for ground and trees, and the ground's detail texture, by measuring
 * vertices, triangles, bounds and texels. Ground goes from a grid of heights to chunks at a chosen
 * coarseness; trees go from placements, a palette and an optional kit of models to one mesh or to
 * chunks whose levels are built on demand. Heights follow simple formulas and model trees are
 * single triangles, so expected values can be worked out by hand. Distance tables check which
 * level is picked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/terrain_drawing.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

TEST(TerrainDrawing, ChunksCoverTheWholeGridFacingUpAtTheSampledHeights) {
    TerrainShape s;
    // 21 by 13 samples enclose 20 by 12 cells. In chunks of 8 the columns split into 8, 8 and 4
    // and the rows into 8 and 4, so the short chunks at the edges are covered too.
    s.columns = 21;
    s.rows = 13;
    s.spacing = {2.0f, 3.0f};
    s.origin = {-10, 5, 40};
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) s.heights.push_back(0.1f * c + 0.2f * r);
    auto chunks = BuildTerrainChunks(s, 8);
    ASSERT_EQ(chunks.size(), 3u * 2u);  // 20 x 12 cells in chunks of 8
    size_t triangles = 0;
    // The bounds start inside out, so the first chunk replaces both corners whatever its place.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Mesh& m : chunks) {
        triangles += m.indices.size() / 3;
        lo = Vector3::Min(lo, m.boundsMin);
        hi = Vector3::Max(hi, m.boundsMax);
        for (auto& v : m.vertices) {
            // Turns a position back into a column and a row. The spacing's y is the step along z,
            // since the grid lies flat.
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
    // The far corner is -10 + 20 * 2 = 30 in x and 40 + 12 * 3 = 76 in z. Its height is 5 plus 0.1
    // * 20 plus 0.2 * 12, or 9.4.
    EXPECT_EQ(hi, Vector3(30, 5 + 2.0f + 2.4f, 76));
}

TEST(TerrainDrawing, CoarseChunksCoverTheSameGroundWithFewerTrianglesAndSkirtsFacingOut) {
    TerrainShape s;
    s.columns = 21;
    s.rows = 13;
    s.spacing = {2.0f, 3.0f};
    s.origin = {-10, 5, 40};
    // The last term adds 0, 0.5, 1 or 1.5 in a pattern over the grid, so the ground is rough and a
    // coarse grid that skips samples really loses some of its shape.
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) s.heights.push_back(0.1f * c + 0.2f * r + 0.5f * ((c * 7 + r * 3) % 4));
    const auto fine = BuildTerrainChunks(s, 8);
    // The squares a chunk is drawn by before any of its levels is built carry the fine level's bounds.
    const auto squares = TerrainChunkSquares(s, 8);
    ASSERT_EQ(squares.size(), fine.size());
    for (size_t k = 0; k < fine.size(); ++k) {
        EXPECT_EQ(squares[k].boundsMin, fine[k].boundsMin) << k;
        EXPECT_EQ(squares[k].boundsMax, fine[k].boundsMax) << k;
    }
    for (int step : {2, 4}) {
        const auto coarse = BuildTerrainChunks(s, 8, PaletteFor("meadow"), step);
        ASSERT_EQ(coarse.size(), fine.size()) << step;
        for (size_t k = 0; k < coarse.size(); ++k) {
            const Mesh& m = coarse[k];
            // The same square of ground; the skirts reach below it.
            EXPECT_FLOAT_EQ(m.boundsMin.x, fine[k].boundsMin.x) << step;
            EXPECT_FLOAT_EQ(m.boundsMax.x, fine[k].boundsMax.x) << step;
            EXPECT_FLOAT_EQ(m.boundsMin.z, fine[k].boundsMin.z) << step;
            EXPECT_FLOAT_EQ(m.boundsMax.z, fine[k].boundsMax.z) << step;
            EXPECT_LT(m.boundsMin.y, fine[k].boundsMin.y) << step;
            const Vector3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
            size_t surface = 0, skirt = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
                // Front faces wind counter-clockwise in left-handed space: the plain cross product points in.
                const Vector3 out = -Vector3::Cross(b - a, c - a);
                // A skirt hangs straight down, so its normal has no y part. That tells its
                // triangles from the ground's without any mark in the mesh.
                if (std::fabs(out.y) > 1e-4f) {
                    EXPECT_GT(out.y, 0.0f) << step;  // ground faces up
                    ++surface;
                } else {
                    // Taken from the chunk's centre to the triangle's middle; a positive product
                    // in x and z with the normal means the skirt is seen from outside.
                    const Vector3 mid = (a + b + c) / 3.0f - centre;
                    EXPECT_GT(out.x * mid.x + out.z * mid.z, 0.0f) << step;  // a skirt faces away from its chunk
                    ++skirt;
                }
            }
            const size_t fineSurface = fine[k].indices.size() / 3;
            // A full chunk has 8 * 8 * 2 = 128 fine triangles. At step 2 about 32 remain, and 32 *
            // 4 = 128 stays under the limit of 256. Skirts are left out of the count, as they are
            // extra.
            EXPECT_LT(surface * step * step, fineSurface * 2) << step;
            EXPECT_GT(skirt, 0u) << step;
            // Every surface vertex sits on a grid sample.
            for (const MeshVertex& v : m.vertices) {
                // Vertices within a quarter of a unit of the chunk's lowest point are taken for
                // skirt feet and skipped.
                if (v.position.y < m.boundsMin.y + 0.25f) continue;  // skirt foot
                const float c = (v.position.x - s.origin.x) / s.spacing.x, r = (v.position.z - s.origin.z) / s.spacing.y;
                const float h = s.origin.y + s.HeightAt(static_cast<int>(std::lround(c)), static_cast<int>(std::lround(r)));
                // Skirt feet higher up also reach this line, so lying below the sample is
                // accepted. What must not happen is a vertex standing above the ground it stands
                // for.
                EXPECT_TRUE(std::fabs(v.position.y - h) < 1e-4f || v.position.y < h) << step;
            }
        }
    }
    // Step 1 has to match the call that names neither palette nor step; the first chunk's
    // triangles are compared.
    EXPECT_EQ(BuildTerrainChunks(s, 8, PaletteFor("meadow"), 1).front().indices, fine.front().indices);
}

TEST(TerrainDrawing, FarGroundIsDrawnOnACoarserGrid) {
    struct Case {
        float metres;
        int step;
    };
    // Each limit belongs to the coarser side: 109 still gives step 1 and 110 gives step 2, and
    // likewise 219 and 220.
    for (Case c : {Case{0, 1}, Case{109, 1}, Case{110, 2}, Case{219, 2}, Case{220, 4}, Case{5000, 4}})
        EXPECT_EQ(GroundStepAt(c.metres), c.step) << c.metres;
}

TEST(TerrainDrawing, TreesBecomeOneMeshStandingOnTheirFeet) {
    // The first tree reaches from 2 up to 2 + 10 = 12 and the second from -1 up to 4, so together
    // the bounds run from -1 to 12.
    Mesh forest = BuildForestMesh({{{0, 2, 0}, 10, 3}, {{20, -1, 5}, 5, 2}});
    ASSERT_FALSE(forest.indices.empty());
    EXPECT_NEAR(forest.boundsMin.y, -1.0f, 1e-4f);
    EXPECT_NEAR(forest.boundsMax.y, 12.0f, 1e-4f);
    EXPECT_TRUE(BuildForestMesh({}).indices.empty());
    TerrainShape tooSmall;
    // One column of samples encloses no cell, so there is nothing to build and the result is an
    // empty list, not a chunk without triangles.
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
    // Columns 0 to 9 lie at 0, columns 10 to 19 climb 3 for every 2 across, which is about 56
    // degrees, and the rest lie at 30.
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) s.heights.push_back(c < 10 ? 0.0f : c < 20 ? (c - 10) * 3.0f : 30.0f);
    // Looks along the middle row, where z is 2, for a vertex at the given x. With a spacing of 2,
    // the x values 4, 30 and 50 are columns 2, 15 and 25: hollow, bank and top.
    auto colourAt = [](const std::vector<Mesh>& chunks, float x) {
        for (const Mesh& m : chunks)
            for (const MeshVertex& v : m.vertices)
                if (std::fabs(v.position.x - x) < 0.01f && v.position.z == 2.0f) return v.color;
        // Reached when no vertex matches; clear stands for a place that was not found.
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
        // Hollow and top are both flat, so it is the height that has to part their colours, by at
        // least 0.02 in one channel.
        EXPECT_FALSE(near(hollow, top, 0.02f)) << biome;
        // A patch or a track may cross the hollow, so any of three palette colours will do.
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
            // The weight is the square of the height's share: for a tree from 2 to 12, a vertex at
            // 7 gives 0.5 squared, or 0.25. The clamp covers tops that end slightly above 12.
            const float expected = std::pow(Mathf::Clamp01((v.position.y - 2.0f) / 10.0f), 2.0f);
            EXPECT_NEAR(v.uv.y, expected, 1e-4f) << biome;  // the foot stands still, the top leans most
        }
    }
    // Two trees of one kind get their own tints.
    Mesh two = BuildForestMesh({{{0, 0, 0}, 8, 3}, {{30, 0, 17}, 8, 3}}, PaletteFor("pine"));
    // Both trees are of one kind and so are taken to have equally many vertices. The last vertex
    // of the first half and the last of all are then the same part of each tree.
    const size_t half = two.vertices.size() / 2;
    EXPECT_NE(two.vertices[half - 1].color, two.vertices.back().color);
}

// A unit-height stand-in for a generated tree: a triangle from the foot to the top, its weights in uv.y.
std::shared_ptr<const Mesh> UnitTree(float width, float sway) {
    // The foot corners are 2 * width apart and the top is at height 1, so scaling by a tree's
    // height gives its real size. The foot's sway is 0 and the top's is the one passed in.
    auto m = std::make_shared<Mesh>();
    m->vertices = {{{-width, 0, 0}, Vector3::up(), Color::white(), {0, 0}},
                   {{width, 0, 0}, Vector3::up(), Color::white(), {0, 0}},
                   {{0, 1, 0}, Vector3::up(), Color::white(), {0, sway}}};
    m->indices = {0, 2, 1};
    m->RecalculateBounds();
    return m;
}

TEST(TerrainDrawing, ModelTreesStandTheirHeightKeepTheirSwayAndMixTheirSpecies) {
    TreeKit kit;
    // Three species differ only in width, and each uses equal shapes at all three levels, so the
    // level chosen cannot affect the result.
    for (float w : {0.1f, 0.3f, 0.6f}) kit.push_back({{UnitTree(w, 0.8f), UnitTree(w, 0.8f), UnitTree(w, 0.8f)}});
    std::vector<TreePlacement> trees;
    // Heights run from 6 to 10 and feet from 1 to 3 in cycles of different length, so the trees do
    // not all share one foot and one height.
    for (int i = 0; i < 60; ++i) trees.push_back({{i * 7.3f, 1.0f + (i % 3), i * 3.1f}, 6.0f + (i % 5), 2.5f});
    Mesh forest = BuildForestMesh(trees, PaletteFor("meadow"), kit);
    // Each model has three vertices, and the loop relies on the trees lying in the order of their
    // placements: foot, other foot, top.
    ASSERT_EQ(forest.vertices.size(), trees.size() * 3);
    std::set<int> widths;
    for (size_t i = 0; i < trees.size(); ++i) {
        const MeshVertex& foot = forest.vertices[i * 3];
        const MeshVertex& top = forest.vertices[i * 3 + 2];
        EXPECT_NEAR(foot.position.y, trees[i].position.y, 1e-4f);
        EXPECT_NEAR(top.position.y, trees[i].position.y + trees[i].height, 1e-4f);
        // The sway is a weight and not a length, so it stays 0.8 whether the tree is 6 or 10 high.
        EXPECT_NEAR(top.uv.y, 0.8f, 1e-6f);
        EXPECT_EQ(foot.uv.y, 0.0f);
        EXPECT_EQ(foot.uv.x, top.uv.x);  // one phase per tree
        // Half the distance between the feet is the model's width times the tree's size. For width
        // 0.3 and height 8 that is 2.4, and dividing by 8 gives back 0.3.
        const float half = (foot.position - forest.vertices[i * 3 + 1].position).magnitude() / 2;
        const float share = half / trees[i].height;  // the species' width, give or take the tree's girth
        // The limits 0.15 and 0.4 lie between the widths 0.1, 0.3 and 0.6, with room for the girth
        // to vary.
        widths.insert(share < 0.15f ? 0 : share < 0.4f ? 1 : 2);
    }
    EXPECT_EQ(widths.size(), 3u);  // every species grows somewhere
}

TEST(TerrainDrawing, ForestChunksHoldEveryLevelAndMissingLevelsTakeTheNextOne) {
    auto nearTree = UnitTree(0.1f, 1), farTree = UnitTree(0.3f, 1);
    // The kit's single species has no low model; its far model is three times as wide as the near
    // one, so the width shows which was used.
    TreeKit kit = {{{nearTree, nullptr, farTree}}};
    // Chunk numbers are rounded down, also below zero: -5 / 64 gives -1 and -70 / 64 gives -2.
    // Cutting off the fraction instead would put the last tree in (0, -1).
    const std::vector<TreePlacement> trees = {{{1, 0, 1}, 8, 2}, {{10, 0, 5}, 8, 2}, {{200, 0, 3}, 8, 2}, {{-5, 0, -70}, 8, 2}};
    auto chunks = BuildForestChunks(trees, PaletteFor("pine"), kit, 64.0f);
    ASSERT_EQ(chunks.size(), 3u);  // (0, 0) holds two trees, (3, 0) and (-1, -2) one each
    size_t total = 0;
    for (ForestChunk& c : chunks) {
        // No level is built up front; each when first asked for, once.
        for (const auto& level : c.levels) EXPECT_EQ(level, nullptr);
        for (TreeDetail d : {TreeDetail::Near, TreeDetail::Low, TreeDetail::Far}) {
            const Mesh& built = ForestChunkLevel(c, d, PaletteFor("pine"), kit);
            // The same address on the second call proves the level was stored and not built again.
            EXPECT_EQ(&ForestChunkLevel(c, d, PaletteFor("pine"), kit), &built);
            EXPECT_EQ(built.vertices.size(), BuildForestMesh(c.trees, PaletteFor("pine"), kit, d).vertices.size());
        }
        total += c.levels[0]->vertices.size() / 3;
        // Near and far models both have three vertices, so the borrowed level has as many vertices
        // as the near one and only its width differs.
        EXPECT_EQ(c.levels[1]->vertices.size(), c.levels[0]->vertices.size());
        // The low level is missing: it takes the far cards, which are wider.
        const float nearWidth = c.levels[0]->boundsMax.x - c.levels[0]->boundsMin.x;
        const float lowWidth = c.levels[1]->boundsMax.x - c.levels[1]->boundsMin.x;
        // Only chunks with a single tree are compared, since with two trees the distance between
        // them makes up most of the width.
        if (c.levels[0]->vertices.size() == 3) {
            EXPECT_GT(lowWidth, nearWidth);
        }
        // The chunk's bounds are those of the near level, and building the wider low and far
        // levels afterwards must leave them alone.
        EXPECT_EQ(c.boundsMin, c.levels[0]->boundsMin);
        EXPECT_EQ(c.boundsMax, c.levels[0]->boundsMax);
    }
    EXPECT_EQ(total, trees.size());
    // Without models the stand-ins are built once and shared by every level.
    auto plain = BuildForestChunks(trees, PaletteFor("pine"), {}, 64.0f);
    ASSERT_EQ(plain.size(), 3u);
    // The far level is asked for first, yet the mesh must land in the first slot, where a later
    // request for the near level finds it.
    const Mesh& far = ForestChunkLevel(plain[0], TreeDetail::Far, PaletteFor("pine"), {});
    EXPECT_EQ(&far, plain[0].levels[0].get());
    EXPECT_EQ(&ForestChunkLevel(plain[0], TreeDetail::Near, PaletteFor("pine"), {}), &far);
    EXPECT_EQ(plain[0].boundsMax, far.boundsMax);
    EXPECT_TRUE(BuildForestChunks({}, PaletteFor("pine"), kit).empty());
}

TEST(TerrainDrawing, TheLevelOfDetailFollowsTheApparentDistance) {
    struct Case { float metres; TreeDetail detail; };
    // Values just under and right at 60 and 150 show that each limit already belongs to the
    // farther level.
    for (const Case& c : {Case{0, TreeDetail::Near}, Case{59.9f, TreeDetail::Near}, Case{60, TreeDetail::Low},
                          Case{149.9f, TreeDetail::Low}, Case{150, TreeDetail::Far}, Case{5000, TreeDetail::Far}})
        EXPECT_EQ(ForestDetailAt(c.metres), c.detail) << c.metres;
}

TEST(TerrainDrawing, TheGroundDetailIsAGreyTileAboutOneHalfStoredFineAndReadFromItsNearestTexel) {
    const auto t = GroundDetailTexture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 256);
    EXPECT_EQ(t->height, 256);
    EXPECT_TRUE(t->repeat);
    EXPECT_TRUE(t->smooth);  // mipmapped
    EXPECT_TRUE(t->nearestTexel);
    double sum = 0;
    int lo = 255, hi = 0, steepest = 0;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            // Texels lie row by row with four bytes each, so row y starts at y * width * 4.
            const uint8_t* p = &t->pixels[(static_cast<size_t>(y) * t->width + x) * 4];
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[3] == 255) << x << ", " << y;
            sum += p[0];
            lo = std::min<int>(lo, p[0]);
            hi = std::max<int>(hi, p[0]);
            // Neighbours across the seam too: it tiles.
            const uint8_t* right = &t->pixels[(static_cast<size_t>(y) * t->width + (x + 1) % t->width) * 4];
            // The remainder takes the last row's neighbour from row 0, so a step across the tile's
            // edge counts like one inside it.
            const uint8_t* below = &t->pixels[(static_cast<size_t>((y + 1) % t->height) * t->width + x) * 4];
            steepest = std::max({steepest, std::abs(p[0] - right[0]), std::abs(p[0] - below[0])});
        }
    // A mean near the middle of 0 to 255 leaves the ground's brightness about even; the 8 allows
    // for the pattern's own unevenness.
    EXPECT_NEAR(sum / (t->width * t->height), 127.5, 8);
    EXPECT_GT(hi - lo, 40);  // it shows
    // Smooth from texel to texel, so its nearest texel looks as a smooth read would.
    EXPECT_LT(steepest, 16);
}

}  // namespace
}  // namespace tg
