#include <gtest/gtest.h>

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

// The alpha the bands give at screen height y (linear within the band holding it), -1 outside them.
float AlphaAt(const std::vector<float>& v, float y) {
    for (size_t i = 0; i + 47 < v.size(); i += 48) {  // 6 vertices of 8 floats a band
        const float top = v[i + 1], bottom = v[i + 17], aTop = v[i + 7], aBottom = v[i + 23];
        if (y >= std::min(top, bottom) && y <= std::max(top, bottom))
            return aTop + (aBottom - aTop) * (y - top) / (bottom - top);
    }
    return -1;
}

TEST(GuiBands, RowColouredPicturesAreRecognised) {
    EXPECT_TRUE(RowsOfOneColour(Ramp(4, {0, 100, 255})));
    Texture mixed = Ramp(4, {0, 100, 255});
    mixed.pixels[4 * 4 + 3] = 7;  // one texel of row 1 differs
    EXPECT_FALSE(RowsOfOneColour(mixed));
    EXPECT_FALSE(RowsOfOneColour(Texture{}));
}

TEST(GuiBands, BandsGiveWhatSmoothSamplingGivesDownTheQuad) {
    // Four rows stretched over 400 pixels: row centres at 50, 150, 250, 350; clamped beyond the ends.
    const Texture t = Ramp(4, {0, 255, 51, 102});
    std::vector<float> v;
    ASSERT_TRUE(AppendGradientBands(Quad(t, 10, 0, 300, 400), t, 1.0f, v));
    struct Case {
        float y, alpha;
    };
    for (Case c : {Case{0, 0}, Case{50, 0}, Case{100, 0.5f}, Case{150, 1}, Case{200, 0.6f}, Case{250, 0.2f},
                   Case{300, 0.3f}, Case{350, 0.4f}, Case{400, 0.4f}})
        EXPECT_NEAR(AlphaAt(v, c.y), c.alpha, 1e-3f) << c.y;
    EXPECT_FLOAT_EQ(v[0], 10.0f);   // bands span the quad's width
    EXPECT_FLOAT_EQ(v[8], 310.0f);
    // A repeating picture blends its ends over the edge.
    const Texture wrap = Ramp(4, {0, 255, 51, 102}, true);
    v.clear();
    ASSERT_TRUE(AppendGradientBands(Quad(wrap, 0, 0, 300, 400), wrap, 1.0f, v));
    EXPECT_NEAR(AlphaAt(v, 0), 0.2f, 1e-3f);  // half of row 3 (0.4) and half of row 0 (0)
}

TEST(GuiBands, QuadsThatSampleOtherwiseAreLeftToTheTexture) {
    const Texture t = Ramp(4, std::vector<uint8_t>(64, 200));
    Texture blocky = t;
    blocky.smooth = false;
    GuiQuad turned = Quad(t, 0, 0, 300, 400);
    turned.corners[1] = {300, 100};
    struct Case {
        const char* what;
        GuiQuad quad;
        const Texture* texture;
    };
    for (const Case& c : {Case{"shrunk", Quad(t, 0, 0, 300, 32), &t}, Case{"nearest", Quad(blocky, 0, 0, 300, 400), &blocky},
                          Case{"turned", turned, &t}}) {
        std::vector<float> v;
        EXPECT_FALSE(AppendGradientBands(c.quad, *c.texture, 1.0f, v)) << c.what;
        EXPECT_TRUE(v.empty()) << c.what;
    }
}

}  // namespace
}  // namespace tg
