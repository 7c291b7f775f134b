#pragma once
// Leaving out the clear parts of big GUI pictures: a software renderer pays for every blended pixel, and
// many GUI pictures (buttons drawn with a margin, frames, panels placed in part of their picture) are
// mostly clear. A picture is cut into kTrimCells x kTrimCells cells; a big quad showing it is drawn as
// the pieces over cells that hold any visible texel, merged along rows. Render-module internal; CPU only.
#include <cstdint>
#include <vector>

#include "platform/render/gui_draw_list.h"

namespace tg {

struct Texture;

inline constexpr int kTrimCells = 8;
// Quads smaller than this many pixels are drawn whole (glyphs, icons): cutting them saves nothing.
inline constexpr float kTrimMinArea = 8192.0f;

// Bit (row * kTrimCells + column) set where the cell, or a texel next to it (smooth sampling reaches one
// texel over), has an alpha above 0. All bits for a picture without pixels.
uint64_t VisibleCells(const Texture& texture);

// Appends `quad`, or the pieces of it over visible cells when it is upright, big, blended and shows part
// of its picture within 0..1 (no tiling).
void AppendTrimmed(const GuiQuad& quad, uint64_t visibleCells, std::vector<GuiQuad>& out);

}  // namespace tg
