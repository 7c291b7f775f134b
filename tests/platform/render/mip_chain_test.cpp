/*
 * Checks the shrinking and enlarging of RGBA pictures against answers small enough to work out by
 * hand. Most cases are written as one number per pixel: Grey spreads it over four equal bytes, the
 * function under test runs, and RedOf takes one byte per pixel back out for comparison. Colour
 * handling has a test of its own, since grey pictures cannot show channels being mixed. The last
 * test replaces the hand-made answers with a separate bilinear reader and a tolerance derived from
 * the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/mip_chain.h"

namespace tg {
namespace {

// A grey picture whose pixel (x, y) holds the value v(x, y) in every channel.
std::vector<uint8_t> Grey(int w, int h, const std::vector<int>& values) {
    std::vector<uint8_t> rgba;
    for (int v : values)
        for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<uint8_t>(v));
    // Catches a case whose list does not match its size. The functions under test get a bare
    // pointer with no length, so a short list would be read past its end.
    EXPECT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4);
    return rgba;
}

// Looks at the first byte of each pixel only, which is enough for pictures made by Grey, where all
// four channels start out equal.
std::vector<int> RedOf(const MipLevel& level) {
    std::vector<int> out;
    for (size_t i = 0; i < level.rgba.size(); i += 4) out.push_back(level.rgba[i]);
    return out;
}

// Each side is halved rounding down but not below 1, and the last block takes in an odd leftover
// row or column. In the 5 x 2 case columns 0 and 1 average to 10, while columns 2 to 4 give (20 +
// 20 + 90) * 2 / 6 = 43.3, so 43.
TEST(MipChain, EachPixelIsTheRoundedMeanOfTheAreaItCovers) {
    struct Case {
        int w, h;
        std::vector<int> in;
        int ow, oh;
        std::vector<int> out;
    };
    const Case cases[] = {
        {2, 2, {0, 255, 255, 0}, 1, 1, {128}},                                  // 510/4 rounds up
        {4, 2, {10, 20, 100, 200, 30, 40, 0, 0}, 2, 1, {25, 75}},
        {1, 4, {0, 4, 8, 16}, 1, 2, {2, 12}},                                   // a side of 1 stays
        {4, 1, {1, 2, 3, 5}, 2, 1, {2, 4}},                                     // 1.5 and 4 rounded
        {3, 3, {9, 9, 0, 9, 9, 0, 0, 0, 0}, 1, 1, {4}},                         // odd: one block of all 9
        {5, 2, {10, 10, 20, 20, 90, 10, 10, 20, 20, 90}, 2, 1, {10, 43}},       // last block takes 3 columns
        {1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const auto src = Grey(c.w, c.h, c.in);
        const MipLevel level = HalveRgba(src.data(), c.w, c.h);
        EXPECT_EQ(level.width, c.ow) << c.w << "x" << c.h;
        EXPECT_EQ(level.height, c.oh) << c.w << "x" << c.h;
        EXPECT_EQ(RedOf(level), c.out) << c.w << "x" << c.h;
    }
}

TEST(MipChain, ChannelsAreAveragedApart) {
    // Opaque red, green with zero alpha, opaque blue and black with zero alpha. Each colour gives
    // 255 / 4 = 63.75, so 64, and alpha gives 510 / 4 = 127.5, so 128. Green counts in full
    // despite its zero alpha: colours are not weighted by it.
    const std::vector<uint8_t> src = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
    const MipLevel level = HalveRgba(src.data(), 2, 2);
    EXPECT_EQ(level.rgba, (std::vector<uint8_t>{64, 64, 64, 128}));
}

TEST(MipChain, RunsDownToOnePixelHalvingEachSide) {
    struct Case {
        int w, h;
        // The levels below the source, largest first. The source itself is not among them, which
        // is why a 1 x 1 picture gives an empty list.
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {512, 256, {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
        {3, 5, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        // The mean of equal values is that value at every level, so a wrong divisor or a read
        // outside the picture is likely to show up as something other than 200.
        const std::vector<uint8_t> src(static_cast<size_t>(c.w) * c.h * 4, 200);
        std::vector<std::pair<int, int>> sizes;
        for (const MipLevel& l : MipChain(src.data(), c.w, c.h)) {
            sizes.emplace_back(l.width, l.height);
            EXPECT_EQ(l.rgba, std::vector<uint8_t>(static_cast<size_t>(l.width) * l.height * 4, 200));
        }
        EXPECT_EQ(sizes, c.sizes) << c.w << "x" << c.h;
    }
}

TEST(UpsampleTiled, EachPixelIsTheBilinearReadOfTheTiledSourceAtItsCentre) {
    struct Case {
        int w, h, factor;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        // Centres at -0.25, 0.25, 0.75, 1.25 source pixels: the first and last blend across the seam.
        {2, 1, 2, {0, 255}, {64, 64, 191, 191, 64, 64, 191, 191}},
        {1, 2, 2, {0, 255}, {64, 64, 64, 64, 191, 191, 191, 191}},
        {3, 1, 1, {5, 6, 7}, {5, 6, 7}},  // a factor of 1 keeps the picture
        {1, 1, 3, {9}, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        // The temporary from Grey lives until the end of this statement, long enough for the call.
        // In the first case the pixel centred at -0.25 mixes a quarter of the wrapped 255 with
        // three quarters of 0: 63.75, so 64.
        const MipLevel fine = UpsampleTiled(Grey(c.w, c.h, c.in).data(), c.w, c.h, c.factor);
        EXPECT_EQ(fine.width, c.w * c.factor);
        EXPECT_EQ(fine.height, c.h * c.factor);
        EXPECT_EQ(RedOf(fine), c.out) << c.w << "x" << c.h << " times " << c.factor;
    }
}

TEST(UpsampleTiled, ReadFromItsNearestTexelItLooksAsTheSourceReadSmoothly) {
    // A tiled 8 x 8 picture of varied values; anywhere on it, the nearest texel of the picture four times
    // finer is within an eighth of a source pixel's step of the bilinear read of the source.
    const int n = 8, factor = 4;
    std::vector<int> values;
    for (int i = 0; i < n * n; ++i) values.push_back((i * 97 + (i / n) * 31) % 256);
    const std::vector<uint8_t> src = Grey(n, n, values);
    const MipLevel fine = UpsampleTiled(src.data(), n, n, factor);
    // Wraps coordinates on both sides. The remainder of a negative number is negative in C++, so x
    // = -1 needs the extra step: -1 + 8 = 7, the last column.
    auto at = [&](int x, int y) { return static_cast<float>(src[(((y % n + n) % n) * n + (x % n + n) % n) * 4]); };
    auto bilinear = [&](float u, float v) {
        // Pixel centres lie at half steps, hence the 0.5; near the left edge sx is negative, and
        // floor takes -0.25 to -1 where a bare cast would give 0.
        const float sx = u * n - 0.5f, sy = v * n - 0.5f;
        const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
        const float fx = sx - x0, fy = sy - y0;
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
        return top + (bottom - top) * fy;
    };
    // Largest step between neighbouring pixels, the seam included because at() wraps; it limits
    // how fast the bilinear read can change along either axis.
    float steepest = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            steepest = std::max({steepest, std::fabs(at(x + 1, y) - at(x, y)), std::fabs(at(x, y + 1) - at(x, y))});
    for (int i = 0; i < 500; ++i) {
        // Stepping by these fractions scatters 500 points over the picture, the same ones on every
        // run.
        const float u = std::fmod(i * 0.6180339f, 1.0f), v = std::fmod(i * 0.4142135f, 1.0f);
        const int fx = std::min(fine.width - 1, static_cast<int>(u * fine.width));
        const int fy = std::min(fine.height - 1, static_cast<int>(v * fine.height));
        const float nearest = fine.rgba[(static_cast<size_t>(fy) * fine.width + fx) * 4];
        // The nearest fine pixel's centre is at most 1/8 source pixel away on each axis, so the
        // two axes together allow steepest / 4, which is steepest / factor. The extra 0.5 covers
        // rounding to a byte.
        EXPECT_NEAR(nearest, bilinear(u, v), steepest / factor + 0.5f) << u << ", " << v;
    }
}

}  // namespace
}  // namespace tg
