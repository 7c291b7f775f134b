#include <gtest/gtest.h>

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
    EXPECT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4);
    return rgba;
}

std::vector<int> RedOf(const MipLevel& level) {
    std::vector<int> out;
    for (size_t i = 0; i < level.rgba.size(); i += 4) out.push_back(level.rgba[i]);
    return out;
}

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
    const std::vector<uint8_t> src = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
    const MipLevel level = HalveRgba(src.data(), 2, 2);
    EXPECT_EQ(level.rgba, (std::vector<uint8_t>{64, 64, 64, 128}));
}

TEST(MipChain, RunsDownToOnePixelHalvingEachSide) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {512, 256, {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
        {3, 5, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> src(static_cast<size_t>(c.w) * c.h * 4, 200);
        std::vector<std::pair<int, int>> sizes;
        for (const MipLevel& l : MipChain(src.data(), c.w, c.h)) {
            sizes.emplace_back(l.width, l.height);
            EXPECT_EQ(l.rgba, std::vector<uint8_t>(static_cast<size_t>(l.width) * l.height * 4, 200));
        }
        EXPECT_EQ(sizes, c.sizes) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace tg
