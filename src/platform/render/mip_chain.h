#pragma once
// Mipmap levels worked out on the CPU. glGenerateMipmap on llvmpipe draws each level through its blitter,
// whose shaders are compiled and JIT-ed on the first call: 80-100 ms of a window's first frame. Averaging
// 2x2 blocks here costs well under a millisecond for the game's tiled textures. Render-module internal.
#include <cstdint>
#include <vector>

namespace tg {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The level below an RGBA8 picture of w x h (each side halved, at least 1): every pixel is the rounded
// mean of the source pixels its area covers (2x2 for even sides; a side of 1 stays, an odd side's last
// pixel joins the last block).
MipLevel HalveRgba(const uint8_t* rgba, int w, int h);

// Every level below the picture down to 1 x 1, largest first (none for a 1 x 1 picture).
std::vector<MipLevel> MipChain(const uint8_t* rgba, int w, int h);

// A tiled RGBA8 picture `factor` times finer on each side, each pixel blended from the four source pixels
// around its centre as a bilinear read of the tiled picture would (wrapping at the edges), rounded. Read
// through its nearest texel it then looks as the source does through a bilinear one, at a quarter of a
// software renderer's cost per pixel.
MipLevel UpsampleTiled(const uint8_t* rgba, int w, int h, int factor);

}  // namespace tg
