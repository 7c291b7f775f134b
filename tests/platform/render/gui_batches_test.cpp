/*
 * Checks how GuiBatcher groups GUI pieces: a piece goes back into an earlier batch of its texture
 * and blending unless a batch drawn after that one overlaps it. The table test feeds lists of
 * pieces through one batcher and compares the result, written as text, with the expected draw
 * order. The other test calls the batcher directly to look at blending, stored vertices and empty
 * input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/gui_batches.h"

namespace tg {
namespace {

// A box's two triangles in GUI vertices (colour and uv unused here).
std::vector<float> Box(float x0, float y0, float x1, float y1) {
    std::vector<float> v;
    // Each corner becomes eight floats, so a box is 6 * 8 = 48 floats.
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
        v.insert(v.end(), {x, y, 0, 0, 1, 1, 1, 1});
    return v;
}

struct Piece {
    uint32_t texture;
    std::vector<float> box;
};

// The batches as texture:pieces, in draw order.
std::string Batches(const std::vector<Piece>& pieces) {
    GuiBatcher b;
    for (int round = 0; round < 2; ++round) {  // the second round reuses the first one's batches
        b.Clear();
        for (const Piece& p : pieces) b.Add(p.texture, true, p.box.data(), p.box.size());
    }
    std::string out;
    for (size_t i = 0; i < b.size(); ++i)
        out += (i ? " " : "") + std::to_string(b[i].texture) + ":" + std::to_string(b[i].boxes.size());
    return out;
}

TEST(GuiBatches, PiecesJoinTheirTexturesBatchUnlessSomethingBetweenOverlapsThem) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* batches;
    };
    // In the blocked case the second piece of texture 2, at x 200, is clear of texture 3's box (0
    // to 40) and joins its batch. The last piece, at 5 to 8, lies inside that box and must start a
    // batch of its own.
    const std::vector<Case> cases = {
        {"apart: the second glyph joins the first", {{1, Box(0, 0, 10, 10)}, {2, Box(50, 0, 90, 40)}, {1, Box(20, 0, 30, 10)}}, "1:2 2:1"},
        {"text over a panel stays over it", {{1, Box(0, 0, 10, 10)}, {2, Box(0, 0, 90, 40)}, {1, Box(20, 0, 30, 10)}}, "1:1 2:1 1:1"},
        {"touching edges share no pixel", {{1, Box(0, 0, 10, 10)}, {2, Box(10, 0, 20, 10)}, {1, Box(20, 0, 30, 10)}}, "1:2 2:1"},
        {"blocked by a later batch, not just the last",
         {{1, Box(0, 0, 10, 10)}, {2, Box(100, 0, 110, 10)}, {3, Box(0, 0, 40, 40)}, {2, Box(200, 0, 210, 10)}, {1, Box(5, 5, 8, 8)}},
         "1:1 2:2 3:1 1:1"},
        {"plain pieces batch like any texture", {{0, Box(0, 0, 10, 10)}, {4, Box(20, 0, 30, 10)}, {0, Box(40, 0, 50, 10)}}, "0:2 4:1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Batches(c.pieces), c.batches) << c.what;
}

TEST(GuiBatches, BlendedAndOpaquePiecesOfOneTextureStayApart) {
    GuiBatcher b;
    const auto one = Box(0, 0, 10, 10), two = Box(20, 0, 30, 10);
    b.Add(1, true, one.data(), one.size());
    // The boxes lie apart, so only the differing blend flag can keep this one out of the first
    // batch.
    b.Add(1, false, two.data(), two.size());
    ASSERT_EQ(b.size(), 2u);
    EXPECT_TRUE(b[0].blend);
    EXPECT_FALSE(b[1].blend);
    EXPECT_EQ(b[1].vertices, two);
    b.Add(1, true, nullptr, 0);  // nothing to draw: no batch
    EXPECT_EQ(b.size(), 2u);
}

}  // namespace
}  // namespace tg
