#pragma once
// Leaving out the clear parts of big GUI pictures: a software renderer pays for every blended pixel, and
// many GUI pictures (buttons drawn with a margin, frames, panels placed in part of their picture) are
// mostly clear. A picture is cut into kTrimCells x kTrimCells cells; a big quad showing it is drawn as
// the pieces over cells that hold any visible texel. Cells whose rows (or columns) are each one colour
// are kept apart from the others, so that those pieces can go as plain bands (gui_bands.h): pieces merge
// along rows with their neighbours of the same kind, and down with the piece above of the same kind and
// width (pieces plain down their columns stand alone in their row to do so). A piece still sampled is
// then cut to the texels in it that can show. Render-module internal; CPU only.
#include <cstdint>
#include <vector>

#include "platform/render/gui_draw_list.h"

namespace tg {

struct Texture;
struct PlainRuns;

inline constexpr int kTrimCells = 8;
// Quads smaller than this many pixels are drawn whole (glyphs, icons): cutting them saves nothing.
inline constexpr float kTrimMinArea = 8192.0f;

// Bit (row * kTrimCells + column) set where the cell, or a texel next to it (smooth sampling reaches one
// texel over), has an alpha above 0. All bits for a picture without pixels.
uint64_t VisibleCells(const Texture& texture);

// A picture's cells, one bit each (row * kTrimCells + column).
struct TrimCells {
    uint64_t visible = ~0ull;  // VisibleCells
    uint64_t rows = 0;         // every texel row the cell may sample is one colour over its columns
    uint64_t columns = 0;      // likewise every column over its rows (and not plain along rows)
};

TrimCells FindTrimCells(const Texture& texture, const PlainRuns& runs);

// Appends `quad`, or the pieces of it over visible cells when it is upright, big, blended and shows part
// of its picture within 0..1 (no tiling).
void AppendTrimmed(const GuiQuad& quad, const TrimCells& cells, std::vector<GuiQuad>& out);

// Counts of a picture's visible texels (alpha above 0) over any rectangle, in one look-up.
struct VisibleTexels {
    int width = 0, height = 0;
    std::vector<uint32_t> sums;  // [(y + 1) * (width + 1) + x + 1]: visible texels above and left, inclusive
    // Texels x0..x1, y0..y1 (within the picture).
    uint32_t Count(int x0, int y0, int x1, int y1) const;
};

VisibleTexels CountVisible(const Texture& texture);

// Cuts an upright, blended quad showing its picture within 0..1 down to the pixels whose samples may
// hold a visible texel; false when none may (the quad shows nothing). Others are left as they are.
bool CutToVisible(GuiQuad& quad, const Texture& texture, const VisibleTexels& visible);

}  // namespace tg
