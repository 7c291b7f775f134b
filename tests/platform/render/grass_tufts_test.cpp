/*
 * Checks where grass tufts are placed on a terrain and which squares of them are drawn around a
 * moving camera. One half plants patches over given rectangles with BuildTuftPatch and inspects
 * their vertices; the other drives a TuftField, which keeps built squares from one Collect call to
 * the next and hands meshes to a callback. Both use the same made-up ground, flat and then steep,
 * and a blade of a single triangle, so three vertices make one tuft.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/grass_tufts.h"
#include "platform/render/terrain_drawing.h"

namespace tg {
namespace {

// 100 x 100 m, 2 m apart, at y = 3: flat for x < 60, then a steep bank rising 2 m per metre.
TerrainShape Ground() {
    // 51 samples 2 m apart span 100 m. Column 30, at x = 60, still has height 0 and column 31 has
    // 4, so the slope starts exactly at 60.
    TerrainShape s;
    s.columns = s.rows = 51;
    s.spacing = {2, 2};
    s.origin = {0, 3, 0};
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) s.heights.push_back(c * 2.0f < 60 ? 0.0f : (c * 2.0f - 60) * 2.0f);
    return s;
}

// The order matters to the tests: two root corners with a v of 0 come first, then the tip with a v
// of 1.
Mesh Blade() {
    Mesh m;
    m.vertices = {{{-0.05f, 0, 0}, Vector3::up(), Color::white(), {0, 0}},
                  {{0.05f, 0, 0}, Vector3::up(), Color::white(), {0, 0}},
                  {{0, 0.5f, 0}, Vector3::up(), Color::white(), {0, 1}}};
    m.indices = {0, 2, 1};
    return m;
}

TEST(GrassTufts, TuftsStandOnFlatGroundAndNeverOnTheBank) {
    const TerrainShape s = Ground();
    const Mesh patch = BuildTuftPatch(s, {0, 0, 0}, {100, 0, 100}, Blade(), PaletteFor("meadow"), 0.2f);
    ASSERT_FALSE(patch.indices.empty());
    for (size_t i = 0; i < patch.vertices.size(); i += 3) {
        const MeshVertex& root = patch.vertices[i];
        // Half a metre of slack past the foot of the bank at x = 60.
        EXPECT_LT(root.position.x, 60.5f);  // the bank is bare
        EXPECT_NEAR(root.position.y, 3.0f, 0.15f);
        EXPECT_NEAR(patch.vertices[i + 2].uv.y, 1.0f, 1e-6f);  // the tip keeps its sway weight
        EXPECT_EQ(patch.vertices[i + 2].uv.x, root.uv.x);       // one phase per tuft
    }
    // About 0.2 a square metre over the 60 x 100 m flat, less the gaps.
    const size_t tufts = patch.vertices.size() / 3;
    // The flat is 6000 square metres, so 0.2 a square metre gives at most about 1200, and the
    // lower bound allows half of them to be missing.
    EXPECT_GT(tufts, 600u);
    EXPECT_LT(tufts, 1200u);
    EXPECT_TRUE(BuildTuftPatch(s, {0, 0, 0}, {100, 0, 100}, Blade(), PaletteFor("meadow"), 0.0f).indices.empty());
}

TEST(GrassTufts, NeighbouringSquaresShareNoTuft) {
    const TerrainShape s = Ground();
    const auto count = [&](float x0, float x1) {
        return BuildTuftPatch(s, {x0, 0, 10}, {x1, 0, 40}, Blade(), PaletteFor("meadow"), 0.3f).vertices.size();
    };
    // A tuft near x = 24 has to belong to exactly one of the two squares; planted twice or
    // dropped, it would make the sums differ.
    EXPECT_EQ(count(0, 24) + count(24, 48), count(0, 48));
}

TEST(GrassTufts, TheFieldFollowsACameraNearTheGround) {
    const TerrainShape s = Ground();
    TuftField field;
    struct Case { Vector3 camera; bool draws; };
    // Height counts from the ground under the camera: at x = 70 the bank is at 3 + 20 = 23, so a
    // camera at 25 is 2 m up and still draws, while one at 40 over the flat does not.
    for (const Case& c : {Case{{30, 4.7f, 50}, true}, Case{{30, 40, 50}, false}, Case{{-200, 4, 50}, false},
                          Case{{70, 25, 50}, true}}) {
        size_t drawn = 0;
        // The field is shared by all the cases, so squares built for an earlier camera must not be
        // drawn for a later one that is out of range.
        field.Collect(s, c.camera, Blade(), PaletteFor("meadow"), 0.2f, [&](const Mesh& m) {
            drawn += m.vertices.size();
            for (const MeshVertex& v : m.vertices)
                EXPECT_LT(Vector2(v.position.x - c.camera.x, v.position.z - c.camera.z).magnitude(),
                          TuftField::kReach + TuftField::kCell * 1.5f);
        });
        EXPECT_EQ(drawn > 0, c.draws) << c.camera.x << " " << c.camera.y;
    }
    // Far from where it was, the field lets the old squares go.
    field.Collect(s, {30, 4.7f, 50}, Blade(), PaletteFor("meadow"), 0.2f, [](const Mesh&) {});
    const size_t near = field.built();
    field.Collect(s, {30, 4.7f, 0}, Blade(), PaletteFor("meadow"), 0.2f, [](const Mesh&) {});
    // The ground starts at z = 0, so this camera is 80 m outside it, and no built square may
    // remain.
    field.Collect(s, {30, 4.7f, -80}, Blade(), PaletteFor("meadow"), 0.2f, [](const Mesh&) {});
    EXPECT_GT(near, 0u);
    EXPECT_EQ(field.built(), 0u);
}

}  // namespace
}  // namespace tg
