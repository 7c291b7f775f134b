#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/blob_shadow_quad.h"

namespace tg {
namespace {

// The disc lies on the ground under each of its corners, a hair above it: on a slope it tilts with it, on a
// hump it bends over it; off the ground or over a drop its corners stay level with the foot.
TEST(BlobShadow, TheDiscLiesOnTheGroundUnderEachCorner) {
    struct Case {
        const char* what;
        GroundHeight ground;
        std::function<float(float, float)> expected;  // the corner's height before the lift
    };
    const Vector3 foot{10, 2, -4};
    const float r = 1.5f;
    const std::vector<Case> cases = {
        {"slope", [](float x, float, float& y) { y = 2 + 0.4f * (x - 10); return true; },
         [](float x, float) { return 2 + 0.4f * (x - 10); }},
        {"hump", [](float x, float z, float& y) { y = 2 - 0.1f * ((x - 10) * (x - 10) + (z + 4) * (z + 4)); return true; },
         [](float x, float z) { return 2 - 0.1f * ((x - 10) * (x - 10) + (z + 4) * (z + 4)); }},
        {"no ground", [](float, float, float&) { return false; }, [](float, float) { return 2.0f; }},
        {"a ledge, the ground far below one side", [](float x, float, float& y) { y = x > 10.5f ? -8.0f : 2.0f; return true; },
         [](float, float) { return 2.0f; }},
        {"no function", nullptr, [](float, float) { return 2.0f; }},
    };
    for (const Case& c : cases) {
        std::vector<MeshVertex> out;
        AppendBlobShadow(out, foot, r, 0.4f, c.ground);
        const size_t cells = static_cast<size_t>(BlobShadowCells(r));
        ASSERT_EQ(out.size(), cells * cells * 6) << c.what;
        float lo = 1, hi = 0;
        for (const MeshVertex& v : out) {
            EXPECT_NEAR(v.position.y, c.expected(v.position.x, v.position.z) + kShadowLift, 1e-4f) << c.what;
            EXPECT_LE(std::fabs(v.position.x - foot.x), r + 1e-4f);
            EXPECT_LE(std::fabs(v.position.z - foot.z), r + 1e-4f);
            EXPECT_EQ(v.color.a, 0.4f);
            lo = std::min({lo, v.uv.x, v.uv.y});
            hi = std::max({hi, v.uv.x, v.uv.y});
        }
        EXPECT_EQ(lo, 0.0f);
        EXPECT_EQ(hi, 1.0f);
    }
}

TEST(BlobShadow, BiggerDiscsTakeFinerGrids) {
    struct Case { float radius; int cells; };
    for (const Case& c : {Case{0.3f, 2}, Case{0.9f, 2}, Case{1.5f, 4}, Case{2.5f, 6}, Case{40.0f, 6}})
        EXPECT_EQ(BlobShadowCells(c.radius), c.cells) << c.radius;
}

}  // namespace
}  // namespace tg
