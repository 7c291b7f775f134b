/*
 * Shrinks and enlarges RGBA8 pictures on the CPU. MipChain runs HalveRgba on its own last result
 * until both sides are 1, while UpsampleTiled works alone, blending neighbouring pixels and
 * wrapping at the edges. They read rows packed at w * 4 bytes and return new buffers, leaving the
 * source unchanged.
 */
#include "platform/render/mip_chain.h"

#include <algorithm>
#include <cmath>

namespace tg {

MipLevel HalveRgba(const uint8_t* rgba, int w, int h) {
    MipLevel out;
    out.width = std::max(1, w / 2);
    out.height = std::max(1, h / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Source span of output index i along a side of n halved to m: [i*n/m, (i+1)*n/m).
    auto span = [](int i, int n, int m, int& lo, int& hi) {
        // For n = 5 and m = 2 the spans are [0, 2) and [2, 5), so no source pixel is skipped or
        // counted twice.
        lo = i * n / m;
        hi = i == m - 1 ? n : (i + 1) * n / m;
    };
    for (int y = 0; y < out.height; ++y) {
        int y0, y1;
        span(y, h, out.height, y0, y1);
        for (int x = 0; x < out.width; ++x) {
            int x0, x1;
            span(x, w, out.width, x0, x1);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = rgba + (static_cast<size_t>(sy) * w + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            uint8_t* q = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
            // Adding n / 2 first rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3,
            // where 10 / 4 would give 2.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

std::vector<MipLevel> MipChain(const uint8_t* rgba, int w, int h) {
    std::vector<MipLevel> levels;
    // Runs while either side is above 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1.
    while (w > 1 || h > 1) {
        levels.push_back(HalveRgba(rgba, w, h));
        const MipLevel& last = levels.back();
        // Points into the level just stored. The next HalveRgba has finished reading it before
        // push_back can move the levels.
        rgba = last.rgba.data();
        w = last.width;
        h = last.height;
    }
    return levels;
}

MipLevel UpsampleTiled(const uint8_t* rgba, int w, int h, int factor) {
    MipLevel out;
    // A factor below 1 counts as 1, which gives a plain copy since both fractions are then 0.
    factor = std::max(1, factor);
    out.width = w * factor;
    out.height = h * factor;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // In C++ -1 % 4 is -1, so n is added before the second remainder: -1 wraps to 3.
    auto wrap = [](int i, int n) { return (i % n + n) % n; };
    for (int y = 0; y < out.height; ++y) {
        // The source position of this pixel's centre, in source pixels from the first one's centre.
        const float sy = (y + 0.5f) / factor - 0.5f;
        // floor is needed because a cast alone turns -0.25 into 0. With factor 2, y = 0 gives sy =
        // -0.25, y0 = -1 and fy = 0.75: a quarter of the last row and three quarters of the first.
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - y0;
        const uint8_t* row0 = rgba + static_cast<size_t>(wrap(y0, h)) * w * 4;
        const uint8_t* row1 = rgba + static_cast<size_t>(wrap(y0 + 1, h)) * w * 4;
        for (int x = 0; x < out.width; ++x) {
            const float sx = (x + 0.5f) / factor - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - x0;
            const int a = wrap(x0, w) * 4, b = wrap(x0 + 1, w) * 4;
            uint8_t* q = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                const float top = row0[a + c] + (row0[b + c] - row0[a + c]) * fx;
                const float bottom = row1[a + c] + (row1[b + c] - row1[a + c]) * fx;
                // No clamp is needed, as a blend of bytes with fractions from 0 to 1 stays within
                // 0 to 255.
                q[c] = static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
            }
        }
    }
    return out;
}

}  // namespace tg
