#pragma once
// GUI pictures without sampling where they are plain: where every texel row a quad samples is one colour
// across the columns it samples (the menus' darkening gradients, the middles of panels, the top and bottom
// of frames), the quad is drawn as bands of plain colour across it, one per pair of texel rows, with the
// rows' colours at the texel centres, which is what smooth sampling gives; likewise down it where every
// column is one colour (the sides of frames). A software renderer then skips the texture read on every one
// of those pixels. Render-module internal; CPU only.
#include <cstdint>
#include <vector>

#include "platform/render/gui_draw_list.h"

namespace tg {

struct Texture;

// Where a picture's rows and columns change colour, so that whether a span of a row (or column) is one
// colour is a single subtraction.
struct PlainRuns {
    int width = 0, height = 0;
    bool repeat = false;
    std::vector<uint16_t> rowSteps;     // [y * width + x]: colour changes in row y from column 0 to x
    std::vector<uint16_t> columnSteps;  // [x * height + y]: colour changes in column x from row 0 to y
    std::vector<uint8_t> rowWraps;      // per row: its last texel differs from its first
    std::vector<uint8_t> columnWraps;   // per column: likewise

    // Every row y0..y1 holds one colour over columns x0..x1 (wrapped ends of a repeating picture included).
    bool RowsPlain(int x0, int x1, int y0, int y1) const;
    bool ColumnsPlain(int x0, int x1, int y0, int y1) const;
};

// Empty (width 0) for a picture without pixels.
PlainRuns FindPlainRuns(const Texture& texture);

enum class BandAxis { None, Rows, Columns };

// Quads smaller than this many pixels are always sampled (glyphs, icons): a picture's runs are only worked
// out for quads that may gain.
inline constexpr float kPlainMinArea = 2048.0f;

// How an upright quad showing its smooth picture within 0..1 can be drawn without texture reads: Rows when
// each texel row its pixels sample is one colour over the columns they sample and the rows are at least
// their own height on screen (no smaller mipmap), Columns the same way round, None otherwise; a part of one
// colour all over goes either way at any size. A picture with mipmaps (a repeating one) must be at least
// its own size both ways.
BandAxis PlainAxis(const GuiQuad& quad, const Texture& texture, const PlainRuns& runs);

// Bands thinner than this on average are not drawn: on a software rasteriser a band a pixel or two high
// touches as many blocks of pixels as a quad many times its size.
inline constexpr float kMinBandPixels = 6.0f;

// Appends the quad as bands along `axis` (GUI vertices: x, y, u, v, r, g, b, a; positions times `scale`, uv
// unused) and returns true, or appends nothing and returns false when the bands would be thinner than
// kMinBandPixels. Edges between colours on one straight line are left out (a linear gradient is one band);
// a blended quad leaves out the bands clear at both edges: they would change no pixel.
bool AppendBands(const GuiQuad& quad, const Texture& texture, BandAxis axis, float scale, std::vector<float>& vertices);

}  // namespace tg
