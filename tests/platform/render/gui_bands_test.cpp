/*
 * Checks that a textured GUI quad can be replaced by plain coloured bands without changing the
 * picture. FindPlainRuns examines a texture, PlainAxis uses the result to decide whether a quad
 * can be banded along rows or columns, and AppendBands adds the triangles to a list of floats. The
 * tests build small pictures, sample them in software and compare that with the colours
 * interpolated from the triangles. Quads whose sampling bands could not reproduce must get no
 * axis, and bands that would be too thin are refused by AppendBands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gui_bands.h"
#include "gui_quad.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

using testing::Quad;

// A picture `w` wide whose row y has alpha `alphas[y]` (white otherwise).
Texture Ramp(int w, std::vector<uint8_t> alphas, bool repeat = false) {
    Texture t;
    t.width = w;
    t.height = static_cast<int>(alphas.size());
    t.repeat = repeat;
    for (uint8_t a : alphas)
        for (int x = 0; x < w; ++x) t.pixels.insert(t.pixels.end(), {255, 255, 255, a});
    return t;
}

// The same picture turned a quarter: column x has alpha `alphas[x]`.
Texture Turned(const Texture& rows) {
    // Copying first keeps the flags and the buffer size; only the dimensions are swapped, and
    // texel (x, y) then takes column y of row x.
    Texture t = rows;
    std::swap(t.width, t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            for (int k = 0; k < 4; ++k)
                t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + k] = rows.pixels[(static_cast<size_t>(x) * rows.width + y) * 4 + k];
    return t;
}

// A frame as the "frame" recipe draws one: a soft border 3 texels wide with rounded corners, clear inside.
Texture RoundedFrame(int size) {
    Texture t;
    t.width = t.height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float h = size / 2.0f, corner = 6.0f;
            // These are distances past the centre of the corner's arc, negative along the straight
            // sides.
            const float qx = std::fabs(x + 0.5f - h) - (h - corner), qy = std::fabs(y + 0.5f - h) - (h - corner);
            // Signed distance to the rounded outline, negative inside. In a size of 32, the first
            // texel of a middle row has qx = 15.5 - 10 = 5.5 and a negative qy, so d is 5.5 - 6 =
            // -0.5.
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
            // The first factor fades in over the outermost texel and the second fades out between
            // 3 and 4 texels deep: d = -0.5 gives 0.5, -2 gives 1 and -4 gives 0.
            const float inside = std::clamp(-d, 0.0f, 1.0f) * (1.0f - std::clamp(-d - 3.0f, 0.0f, 1.0f));
            t.pixels.insert(t.pixels.end(), {200, 180, 90, static_cast<uint8_t>(std::lround(inside * 255))});
        }
    return t;
}

// What smooth sampling of the picture gives at picture coordinates (u, v).
Color Sample(const Texture& t, float u, float v) {
    auto texel = [&](int x, int y) {
        // The second remainder brings negative indices back into range, so -1 becomes n - 1 in a
        // repeating picture; otherwise the index stays at the end texel.
        auto wrap = [&](int i, int n) { return t.repeat ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };
        return t.GetPixel(wrap(x, t.width), wrap(y, t.height));
    };
    // Texel centres lie at half steps, hence the 0.5. In a picture of 4 rows, v = 0.25 gives 0.5,
    // halfway between rows 0 and 1.
    const float fx = u * t.width - 0.5f, fy = v * t.height - 0.5f;
    // The coordinate can be as low as -0.5 at the picture's edge, and a bare cast would round that
    // towards zero and make the blend weight negative.
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    const Color top = Color::Lerp(texel(x, y), texel(x + 1, y), fx - x);
    const Color bottom = Color::Lerp(texel(x, y + 1), texel(x + 1, y + 1), fx - x);
    return Color::Lerp(top, bottom, fy - y);
}

// Tells a point that no triangle covers from one covered by a fully clear colour.
struct Shade {
    bool covered = false;
    Color color;
};

// The colour the bands' triangles give at screen point (x, y), interpolated as the rasteriser does.
Shade BandsAt(const std::vector<float>& v, float x, float y) {
    // A vertex is 8 floats, with the position in the first two and the colour in the last four, so
    // a triangle takes 24.
    for (size_t i = 0; i + 23 < v.size(); i += 24) {
        const float* a = &v[i];
        const float* b = &v[i + 8];
        const float* c = &v[i + 16];
        const float det = (b[1] - c[1]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[1] - c[1]);
        // A triangle without area would divide by zero below.
        if (std::fabs(det) < 1e-9f) continue;
        const float l0 = ((b[1] - c[1]) * (x - c[0]) + (c[0] - b[0]) * (y - c[1])) / det;
        const float l1 = ((c[1] - a[1]) * (x - c[0]) + (a[0] - c[0]) * (y - c[1])) / det;
        const float l2 = 1.0f - l0 - l1;
        // The small tolerance keeps points on an edge shared by two triangles from falling between
        // them; the first triangle that holds the point gives the colour.
        if (l0 < -1e-4f || l1 < -1e-4f || l2 < -1e-4f) continue;
        auto mix = [&](int k) { return l0 * a[k] + l1 * b[k] + l2 * c[k]; };
        return {true, Color(mix(4), mix(5), mix(6), mix(7))};
    }
    return {};
}

// Every pixel centre of the quad shows, from the bands, what sampling the picture would (within a level
// of 255); pixels left out are ones the picture leaves clear.
void ExpectSameAsSampling(const GuiQuad& q, const Texture& t, BandAxis axis, const char* what) {
    std::vector<float> v;
    AppendBands(q, t, axis, 1.0f, v);
    // Reads the quad as upright, with corner 1 to the right of corner 0 and corner 3 below it, so
    // turned quads cannot be checked here.
    const float x0 = q.corners[0].x, y0 = q.corners[0].y, w = q.corners[1].x - x0, h = q.corners[3].y - y0;
    int wrong = 0;
    for (float py = y0 + 0.5f; py < y0 + h; py += 1.0f)
        for (float px = x0 + 0.5f; px < x0 + w; px += 1.0f) {
            const float u = q.uv[0].x + (q.uv[1].x - q.uv[0].x) * (px - x0) / w;
            const float s = q.uv[0].y + (q.uv[3].y - q.uv[0].y) * (py - y0) / h;
            const Color want = Sample(t, u, s) * q.color;
            const Shade got = BandsAt(v, px, py);
            // A pixel without a band passes only if the picture's alpha there is under half a
            // level; a covered one must match in all four channels.
            const bool same = got.covered ? std::fabs(got.color.r - want.r) < 1.5f / 255 && std::fabs(got.color.g - want.g) < 1.5f / 255 &&
                                                std::fabs(got.color.b - want.b) < 1.5f / 255 && std::fabs(got.color.a - want.a) < 1.5f / 255
                                          : want.a < 0.5f / 255;
            // Only the first three mismatches are reported one by one, but the count goes on for
            // the check at the end.
            if (!same && ++wrong < 4) ADD_FAILURE() << what << " at " << px << "," << py;
        }
    EXPECT_EQ(wrong, 0) << what;
}

// The texture coordinates follow the quad's corners: u changes from corner 0 to 1 and v from 0 to
// 3.
GuiQuad Part(const Texture& t, float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
    GuiQuad q = Quad(t, x, y, w, h);
    q.uv[0] = {u0, v0}, q.uv[1] = {u1, v0}, q.uv[2] = {u1, v1}, q.uv[3] = {u0, v1};
    return q;
}

TEST(GuiBands, PlainRowsAndColumnsAreFoundOverTheirSpans) {
    Texture t = Ramp(8, {0, 100, 255, 30});
    t.pixels[(1 * 8 + 5) * 4 + 3] = 7;  // one texel of row 1 differs
    // Rows are plain over a span when each has a single colour between x0 and x1, and columns
    // likewise between y0 and y1; both ends are included, so 0 to 4 just misses the odd texel at
    // 5.
    const PlainRuns r = FindPlainRuns(t);
    struct Case {
        const char* what;
        bool rows;
        int x0, x1, y0, y1;
        bool plain;
    };
    for (const Case& c : {Case{"every row", true, 0, 7, 0, 3, false}, Case{"left of the odd texel", true, 0, 4, 0, 3, true},
                          Case{"right of it", true, 6, 7, 0, 3, true}, Case{"rows without it", true, 0, 7, 2, 3, true},
                          Case{"past the ends, clamped", true, -1, 4, -1, 4, true},
                          Case{"columns change down", false, 0, 0, 0, 1, false}, Case{"one row's columns", false, 0, 7, 2, 2, true}}) {
        const bool got = c.rows ? r.RowsPlain(c.x0, c.x1, c.y0, c.y1) : r.ColumnsPlain(c.x0, c.x1, c.y0, c.y1);
        EXPECT_EQ(got, c.plain) << c.what;
    }
    // A repeating picture samples past its ends the far side's texels.
    Texture wrap = Ramp(8, {0, 100, 255, 30}, true);
    wrap.pixels[(2 * 8 + 7) * 4 + 3] = 9;  // the last texel of row 2
    const PlainRuns w = FindPlainRuns(wrap);
    EXPECT_TRUE(w.RowsPlain(0, 6, 0, 3));
    // Column -1 wraps round to column 7, where row 2 has the odd alpha.
    EXPECT_FALSE(w.RowsPlain(-1, 6, 0, 3));
    EXPECT_EQ(FindPlainRuns(Texture{}).width, 0);
}

TEST(GuiBands, BandsGiveWhatSmoothSamplingGivesDownTheQuad) {
    // Four rows stretched over 400 pixels: row centres at 50, 150, 250, 350; clamped beyond the ends.
    const Texture t = Ramp(4, {0, 255, 51, 102});
    const GuiQuad q = Quad(t, 10, 0, 300, 400);
    ASSERT_EQ(PlainAxis(q, t, FindPlainRuns(t)), BandAxis::Rows);
    std::vector<float> v;
    AppendBands(q, t, BandAxis::Rows, 1.0f, v);
    struct Case {
        float y, alpha;
    };
    // Halfway between centres the alpha is the mean of two rows: at 200 it is (1 + 0.2) / 2 = 0.6,
    // and at 300 (0.2 + 0.4) / 2 = 0.3.
    for (Case c : {Case{1, 0}, Case{50, 0}, Case{100, 0.5f}, Case{150, 1}, Case{200, 0.6f}, Case{250, 0.2f},
                   Case{300, 0.3f}, Case{350, 0.4f}, Case{399, 0.4f}})
    {
        const Shade s = BandsAt(v, 150, c.y);
        EXPECT_NEAR(s.covered ? s.color.a : 0.0f, c.alpha, 1e-3f) << c.y;
    }
    EXPECT_FALSE(BandsAt(v, 150, 20).covered);  // clear rows are left out
    EXPECT_TRUE(BandsAt(v, 11, 300).covered);   // bands span the quad's width
    EXPECT_TRUE(BandsAt(v, 309, 300).covered);
    // A repeating picture blends its ends over the edge.
    const Texture wrap = Ramp(4, {0, 255, 51, 102}, true);
    // AppendBands adds to what is there, so the earlier quad's triangles have to go first.
    v.clear();
    AppendBands(Quad(wrap, 0, 0, 300, 400), wrap, BandAxis::Rows, 1.0f, v);
    EXPECT_NEAR(BandsAt(v, 150, 0.01f).color.a, 0.2f, 1e-3f);  // half of row 3 (0.4) and half of row 0 (0)
}

TEST(GuiBands, EveryPlainPartLooksAsSampledWhicheverWayItRuns) {
    const Texture rows = Ramp(6, {0, 255, 51, 102, 40, 0}), columns = Turned(rows), frame = RoundedFrame(32);
    Texture unmipped = frame;
    unmipped.repeat = false;  // no smaller copies
    GuiQuad tinted = Quad(columns, 5, 7, 300, 90);
    // The tint must be multiplied into the bands' colours, as the expected sample is.
    tinted.color = Color(0.5f, 1.0f, 0.25f, 0.8f);
    struct Case {
        const char* what;
        GuiQuad quad;
        const Texture* texture;
        BandAxis axis;
    };
    // The frame's parts cover texels 8 to 24 along a side, clear of the 6-texel corners, so the
    // border varies only across its width. Squeezing the plain rows to 3 pixels wide is harmless,
    // because the texels merged in a row are equal.
    for (const Case& c : {Case{"rows", Quad(rows, 3, 2, 90, 120), &rows, BandAxis::Rows},
                          Case{"rows, squeezed across", Quad(rows, 3, 2, 3, 120), &rows, BandAxis::Rows},
                          Case{"columns", Quad(columns, 0, 0, 120, 50), &columns, BandAxis::Columns},
                          Case{"columns, tinted", tinted, &columns, BandAxis::Columns},
                          Case{"frame's top middle", Part(frame, 20, 0, 160, 40, 8 / 32.0f, 0, 24 / 32.0f, 5 / 32.0f), &frame, BandAxis::Rows},
                          Case{"frame's left side", Part(frame, 0, 30, 40, 170, 0, 8 / 32.0f, 6 / 32.0f, 24 / 32.0f), &frame, BandAxis::Columns},
                          Case{"frame's clear middle", Part(frame, 50, 50, 80, 80, 0.3f, 0.3f, 0.7f, 0.7f), &frame, BandAxis::Rows},
                          Case{"one colour, shrunk both ways", Part(unmipped, 5, 5, 4, 3, 0.3f, 0.3f, 0.7f, 0.7f), &unmipped, BandAxis::Rows}}) {
        EXPECT_EQ(PlainAxis(c.quad, *c.texture, FindPlainRuns(*c.texture)), c.axis) << c.what;
        ExpectSameAsSampling(c.quad, *c.texture, c.axis, c.what);
    }
}

TEST(GuiBands, QuadsThatSampleOtherwiseAreLeftToTheTexture) {
    std::vector<uint8_t> ramp;
    for (int y = 0; y < 64; ++y) ramp.push_back(static_cast<uint8_t>(y * 4));
    const Texture t = Ramp(4, ramp), frame = RoundedFrame(32);
    Texture blocky = t, tiled = t;
    blocky.smooth = false;
    tiled.repeat = true;  // gets smaller copies when shrunk
    GuiQuad turned = Quad(t, 0, 0, 300, 400), beyond = Quad(t, 0, 0, 300, 400);
    // Lowering a single corner tilts the top edge, so the quad is no longer upright.
    turned.corners[1] = {300, 100};
    // Moves the right edge to u = 2, a whole picture width past the end.
    beyond.uv[1].x = beyond.uv[2].x = 2.0f;
    struct Case {
        const char* what;
        GuiQuad quad;
        const Texture* texture;
    };
    // Halving 64 rows into 32 pixels skips between texels along the gradient, and in a frame's
    // corner neither rows nor columns are plain.
    for (const Case& c : {Case{"shrunk", Quad(t, 0, 0, 300, 32), &t}, Case{"nearest", Quad(blocky, 0, 0, 300, 400), &blocky},
                          Case{"turned", turned, &t}, Case{"tiled", beyond, &t},
                          Case{"shrunk across, with smaller copies", Quad(tiled, 0, 0, 2, 400), &tiled},
                          Case{"one colour, shrunk, with smaller copies", Part(frame, 5, 5, 4, 3, 0.3f, 0.3f, 0.7f, 0.7f), &frame},
                          Case{"a frame's corner", Part(frame, 0, 0, 60, 60, 0, 0, 8 / 32.0f, 8 / 32.0f), &frame},
                          Case{"a whole frame", Quad(frame, 0, 0, 300, 300), &frame}})
        EXPECT_EQ(PlainAxis(c.quad, *c.texture, FindPlainRuns(*c.texture)), BandAxis::None) << c.what;
}

TEST(GuiBands, StraightGradientsGoAsOneBandAndThinBandsNotAtAll) {
    std::vector<uint8_t> straight, bumpy;
    // The straight ramp ends at 40 + 3 * 63 = 229, so it never wraps in a byte, which would break
    // the line.
    for (int y = 0; y < 64; ++y) straight.push_back(static_cast<uint8_t>(40 + 3 * y)), bumpy.push_back(y % 2 ? 200 : 10);
    struct Case {
        const char* what;
        Texture texture;
        float height;
        size_t bands;  // 0: left to the texture
    };
    // A straight ramp needs one band between the first and last row centres plus one held strip at
    // each end, 3 in all. With every row a bend, 64 rows give 63 bands between centres and the 2
    // strips, 65.
    for (const Case& c : {Case{"one colour", Ramp(4, std::vector<uint8_t>(64, 200)), 400, 1},
                          // held at the end rows' colours from the quad's edges to their centres
                          Case{"a straight gradient", Ramp(4, straight), 400, 3},
                          Case{"rows of their own, 7 pixels each", Ramp(4, bumpy), 448, 65},
                          Case{"rows of their own, 2 pixels each", Ramp(4, bumpy), 128, 0}}) {
        std::vector<float> v;
        const GuiQuad q = Quad(c.texture, 0, 0, 300, c.height);
        const BandAxis axis = PlainAxis(q, c.texture, FindPlainRuns(c.texture));  // one colour: either way
        // Even the quad with bands 2 pixels thick has an axis; it is AppendBands that turns it
        // down, returning false and adding nothing.
        ASSERT_NE(axis, BandAxis::None) << c.what;
        EXPECT_EQ(AppendBands(q, c.texture, axis, 1.0f, v), c.bands > 0) << c.what;
        // Each band is two triangles, so 6 vertices of 8 floats.
        EXPECT_EQ(v.size(), c.bands * 6 * 8) << c.what;
        if (c.bands) ExpectSameAsSampling(q, c.texture, axis, c.what);
    }
}

TEST(GuiBands, OpaqueQuadsKeepTheirClearBands) {
    std::vector<float> v;
    const Texture clearTop = Ramp(4, {0, 0, 0, 255});
    GuiQuad opaque = Quad(clearTop, 0, 0, 100, 400);
    // With blending on, the clear rows at the top would be left out, as an earlier test expects.
    opaque.alphaBlend = false;
    v.clear();
    AppendBands(opaque, clearTop, BandAxis::Rows, 1.0f, v);
    EXPECT_TRUE(BandsAt(v, 50, 20).covered);  // drawn unblended, clear still writes
}

}  // namespace
}  // namespace tg
