// A moving thing's blob shadow is laid on the ground again only when its disc or the ground changed; the
// triangles are always those AppendBlobShadow lays for the disc now.
#include "platform/render/laid_shadows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tg {
namespace {

// A ground function writes the height to y and returns true where there is ground, here
// everywhere. Under the rock at x 2, z -1 this gives 0.6 + 0.1 = 0.7.
const GroundHeight kSlope = [](float x, float z, float& y) {
    y = 0.3f * x - 0.1f * z;
    return true;
};
const GroundHeight kFlat = [](float, float, float& y) {
    y = 1.0f;
    return true;
};

void ExpectAsLaidNow(const std::vector<MeshVertex>& got, const StillDisc& d, const GroundHeight& ground) {
    std::vector<MeshVertex> now;
    AppendBlobShadow(now, d.foot, d.radius, d.opacity, ground);
    ASSERT_EQ(got.size(), now.size());
    for (size_t k = 0; k < now.size(); ++k) {
        // Compared bit for bit, so a kept shadow that is merely close to the new one fails.
        EXPECT_EQ(std::memcmp(&got[k].position, &now[k].position, sizeof now[k].position), 0) << k;
        EXPECT_EQ(got[k].color.a, now[k].color.a);
    }
}

TEST(LaidShadows, LaidAgainOnlyWhenTheDiscOrTheGroundChanged) {
    const StillDisc rock{{2, 0.5f, -1}, 0.8f, 0.45f};
    struct Case {
        const char* name;
        StillDisc disc;
        uint64_t stamp;
        bool laid;
    };
    // At 2 a float step is about 2.4e-7, so 2.000001 is a different number and the disc counts as
    // moved.
    const Case cases[] = {
        {"standing still", rock, 1, false},
        {"a micrometre on", {{2.000001f, 0.5f, -1}, 0.8f, 0.45f}, 1, true},
        {"grown", {{2, 0.5f, -1}, 1.6f, 0.45f}, 1, true},
        {"fading", {{2, 0.5f, -1}, 0.8f, 0.3f}, 1, true},
        {"the ground changed under it", rock, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaidShadows shadows;
        int asked = 0;
        const GroundHeight* ground = &kSlope;
        // Reads the pointer at each call, so switching the ground below reaches the next Lay.
        auto groundNow = [&]() -> const GroundHeight& {
            ++asked;
            return *ground;
        };
        shadows.Begin(1);
        ExpectAsLaidNow(shadows.Lay(0, rock, groundNow), rock, kSlope);
        // A second disc in its own slot; the later pass lays only slot 0.
        ExpectAsLaidNow(shadows.Lay(1, {{9, 0, 9}, 0.5f, 0.4f}, groundNow), {{9, 0, 9}, 0.5f, 0.4f}, kSlope);
        ASSERT_EQ(shadows.laid(), 2u);
        ASSERT_EQ(asked, 2);
        // The ground changes only together with its stamp, since a kept shadow is reused while the
        // stamp stays the same.
        if (c.stamp != 1) ground = &kFlat;
        shadows.Begin(c.stamp);
        ExpectAsLaidNow(shadows.Lay(0, c.disc, groundNow), c.disc, *ground);
        // The count runs on over both passes: two from the first, and a third only if the disc was
        // laid again.
        EXPECT_EQ(shadows.laid(), c.laid ? 3u : 2u);
        EXPECT_EQ(asked, c.laid ? 3 : 2) << "the ground is asked for only to lay a disc";
    }
}

}  // namespace
}  // namespace tg
