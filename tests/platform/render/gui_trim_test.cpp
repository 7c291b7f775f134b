#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gui_bands.h"
#include "platform/render/gui_trim.h"
#include "gui_quad.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

using testing::Quad;

// A picture of `w` x `h` texels, clear but for the texels `visible` says.
Texture Picture(int w, int h, bool (*visible)(int x, int y, int w, int h)) {
    Texture t;
    t.width = w;
    t.height = h;
    t.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] = visible(x, y, w, h) ? 255 : 0;
    return t;
}

bool Frame(int x, int y, int w, int h) { return x < 4 || y < 4 || x >= w - 4 || y >= h - 4; }
bool LeftQuarter(int x, int, int w, int) { return x < w / 4; }
bool Everything(int, int, int, int) { return true; }

float Area(const std::vector<GuiQuad>& qs) {
    float a = 0;
    for (auto& q : qs) a += std::fabs((q.corners[1].x - q.corners[0].x) * (q.corners[3].y - q.corners[0].y));
    return a;
}

// Whether some piece covers the screen point.
bool Covered(const std::vector<GuiQuad>& qs, float x, float y) {
    for (auto& q : qs)
        if (x >= std::min(q.corners[0].x, q.corners[1].x) && x <= std::max(q.corners[0].x, q.corners[1].x) &&
            y >= q.corners[0].y && y <= q.corners[3].y)
            return true;
    return false;
}

TEST(GuiTrim, AFramesClearMiddleIsLeftOutAndEveryVisibleTexelStaysCovered) {
    const Texture frame = Picture(128, 64, Frame);
    const GuiQuad q = Quad(frame, 100, 50, 800, 400);
    std::vector<GuiQuad> out;
    AppendTrimmed(q, {VisibleCells(frame)}, out);
    EXPECT_GT(out.size(), 1u);
    EXPECT_LT(Area(out), 0.6f * 800 * 400);
    EXPECT_FALSE(Covered(out, 500, 250));  // the middle
    // Each piece shows the part of the picture under it.
    for (auto& p : out) {
        const float sx = (p.corners[0].x - 100) / 800, sy = (p.corners[0].y - 50) / 400;
        EXPECT_NEAR(p.uv[0].x, sx, 1e-4f);
        EXPECT_NEAR(p.uv[0].y, sy, 1e-4f);
    }
    for (float x = 101; x < 900; x += 7)
        for (float y : {51.0f, 60.0f, 440.0f, 449.0f}) EXPECT_TRUE(Covered(out, x, y)) << x << "," << y;
}

TEST(GuiTrim, AFramesEdgesComeApartFromItsCornersAsPlainPieces) {
    // Cells of 16 x 16 texels; the frame is 4 texels wide, so only the corner cells need the picture.
    const Texture frame = Picture(128, 128, Frame);
    const PlainRuns runs = FindPlainRuns(frame);
    const TrimCells cells = FindTrimCells(frame, runs);
    const GuiQuad q = Quad(frame, 0, 0, 800, 800);  // cells of 100 x 100 pixels
    std::vector<GuiQuad> out;
    AppendTrimmed(q, cells, out);
    float sampled = 0;
    int sides = 0;
    for (const GuiQuad& p : out) {
        const float w = p.corners[1].x - p.corners[0].x, h = p.corners[3].y - p.corners[0].y;
        const BandAxis axis = PlainAxis(p, frame, runs);
        if (axis == BandAxis::None) sampled += w * h;
        if (axis == BandAxis::Columns) {
            ++sides;
            EXPECT_FLOAT_EQ(h, 600.0f);  // one piece down each side, between the corners
        }
        if (axis == BandAxis::Rows) {
            EXPECT_FLOAT_EQ(w, 600.0f);
        }
    }
    EXPECT_FLOAT_EQ(sampled, 4 * 100.0f * 100.0f);
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(out.size(), 6u + 2u);  // top and bottom: corner, middle, corner; a piece down each side
    for (float x = 1; x < 800; x += 9)
        for (float y : {1.0f, 20.0f, 780.0f, 799.0f}) {
            EXPECT_TRUE(Covered(out, x, y)) << x << "," << y;
            EXPECT_TRUE(Covered(out, y, x)) << y << "," << x;
        }
}

TEST(GuiTrim, CellsOfOneKindMergeDownIntoOnePiece) {
    // The visible quarter holds a pattern (no plain rows or columns): one sampled piece, not one per cell row.
    Texture left = Picture(64, 64, LeftQuarter);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 16; ++x) left.pixels[(static_cast<size_t>(y) * 64 + x) * 4] = static_cast<uint8_t>((x * 7 + y * 13) % 251);
    std::vector<GuiQuad> out;
    AppendTrimmed(Quad(left, 0, 0, 640, 640), FindTrimCells(left, FindPlainRuns(left)), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(out[0].corners[3].y, 640.0f);
    EXPECT_FLOAT_EQ(out[0].uv[3].y, 1.0f);
}

TEST(GuiTrim, ASampledPieceIsCutToTheTexelsThatCanShow) {
    // Visible: the left 16 of 64 columns. Samples right of texel 16.5 read only clear texels.
    Texture left = Picture(64, 64, LeftQuarter), tiled = left;
    left.repeat = false;
    const Texture none = Picture(64, 64, [](int, int, int, int) { return false; });
    const VisibleTexels seen = CountVisible(left);
    GuiQuad mirrored = Quad(left, 0, 0, 640, 640), opaque = Quad(left, 0, 0, 640, 640);
    mirrored.uv[0].x = mirrored.uv[3].x = 1.0f;
    mirrored.uv[1].x = mirrored.uv[2].x = 0.0f;
    opaque.alphaBlend = false;
    struct Case {
        const char* what;
        GuiQuad quad;
        float x0, x1, u0;
    };
    for (const Case& c : {Case{"upright", Quad(left, 0, 0, 640, 640), 0, 165, 0}, Case{"mirrored", mirrored, 475, 640, 16.5f / 64},
                          Case{"not blended", opaque, 0, 640, 0},
                          // its right edge samples read round to the visible left column
                          Case{"repeating", Quad(tiled, 0, 0, 640, 640), 0, 640, 0}}) {
        GuiQuad q = c.quad;
        ASSERT_TRUE(CutToVisible(q, *c.quad.texture, seen)) << c.what;
        EXPECT_NEAR(q.corners[0].x, c.x0, 1e-3f) << c.what;
        EXPECT_NEAR(q.corners[1].x, c.x1, 1e-3f) << c.what;
        EXPECT_NEAR(q.uv[0].x, c.u0, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(q.corners[3].y, 640.0f) << c.what;  // every row holds visible texels
    }
    GuiQuad q = Quad(none, 0, 0, 640, 640);
    EXPECT_FALSE(CutToVisible(q, none, CountVisible(none)));
    EXPECT_EQ(seen.Count(0, 0, 15, 63), 16u * 64);
    EXPECT_EQ(seen.Count(16, 0, 63, 63), 0u);
}

TEST(GuiTrim, PicturesAndQuadsThatGainNothingAreDrawnWhole) {
    const Texture full = Picture(64, 64, Everything), left = Picture(64, 64, LeftQuarter);
    struct Case {
        const char* what;
        GuiQuad quad;
        uint64_t cells;
    };
    GuiQuad small = Quad(left, 0, 0, 40, 40), opaque = Quad(left, 0, 0, 400, 400), tiled = Quad(left, 0, 0, 400, 400),
            turned = Quad(left, 0, 0, 400, 400);
    opaque.alphaBlend = false;
    tiled.uv[1].x = tiled.uv[2].x = 3.0f;
    turned.corners[1] = {300, 200};
    for (const Case& c : {Case{"all visible", Quad(full, 0, 0, 400, 400), VisibleCells(full)},
                          Case{"small", small, VisibleCells(left)}, Case{"not blended", opaque, VisibleCells(left)},
                          Case{"tiled", tiled, VisibleCells(left)}, Case{"turned", turned, VisibleCells(left)}}) {
        std::vector<GuiQuad> out;
        AppendTrimmed(c.quad, {c.cells}, out);
        ASSERT_EQ(out.size(), 1u) << c.what;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(out[0].corners[k], c.quad.corners[k]) << c.what;
    }
}

TEST(GuiTrim, AMirroredQuadKeepsTheVisibleSideOfItsPicture) {
    // Drawn flipped (u from 1 to 0), the picture's visible left quarter lands at the quad's right.
    const Texture left = Picture(64, 64, LeftQuarter);
    GuiQuad q = Quad(left, 0, 0, 800, 400);
    q.uv[0].x = q.uv[3].x = 1.0f;
    q.uv[1].x = q.uv[2].x = 0.0f;
    std::vector<GuiQuad> out;
    AppendTrimmed(q, {VisibleCells(left)}, out);
    EXPECT_TRUE(Covered(out, 790, 200));
    EXPECT_FALSE(Covered(out, 100, 200));
    EXPECT_LT(Area(out), 0.5f * 800 * 400);
}

TEST(GuiTrim, ATinyPictureStretchedOverTheScreenKeepsEveryCell) {
    // Four texels across: every cell samples one of them.
    const Texture thin = Picture(4, 64, Everything);
    EXPECT_EQ(VisibleCells(thin), ~0ull);
    Texture none = Picture(4, 4, Everything);
    none.pixels.clear();
    EXPECT_EQ(VisibleCells(none), ~0ull);  // no pixels: nothing known, draw it whole
}

}  // namespace
}  // namespace tg
