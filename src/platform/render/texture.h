#pragma once
// A texture: CPU pixels (always present, so headless runs and tests can read them) and a GPU copy the
// renderer makes on first use. Loaded from PNG or made from a procedural recipe (see the render module).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/content_epoch.h"

namespace tg {

struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, row 0 is the top row
    bool repeat = true;           // wrap mode: repeat or clamp
    bool smooth = true;           // bilinear or nearest
    // Tiled and smooth, stored finer than it is ever seen (mip_chain.h's UpsampleTiled): read from the
    // nearest texel of the nearest mipmap level, which looks the same and costs a software renderer one read
    // per pixel instead of four and their blend.
    bool nearestTexel = false;
    std::string name;

    // Renderer's business: GL name, the GPU copy (released with the texture) and whether the pixels changed
    // since the upload. Set `dirty` after writing `pixels` directly (SetPixel does it).
    uint32_t glId = 0;
    std::shared_ptr<void> gpu;
    ChangedFlag dirty = true;

    Color GetPixel(int x, int y) const;  // x from the left, y from the top; clamped
    void SetPixel(int x, int y, Color c);
};

}  // namespace tg
