#pragma once
// Gradient pictures without sampling: a GUI picture whose every row is one colour (the menus' darkening
// gradients, stretched over the whole screen) is drawn as bands of plain colour, one per pair of texel
// rows, with the rows' colours at the texel centres, which is what smooth sampling of it gives. A software
// renderer then skips the texture read on every one of those pixels. Render-module internal; CPU only.
#include <vector>

#include "platform/render/gui_draw_list.h"

namespace tg {

struct Texture;

// True when every texel of each row has that row's first texel's value (and the picture has pixels).
bool RowsOfOneColour(const Texture& texture);

// For an upright quad showing its smooth, row-coloured picture at least at its own size (magnified, so
// no smaller mipmap is sampled): appends its bands as GUI vertices (x, y, u, v, r, g, b, a; positions times
// `scale`, uv unused) and returns true. Otherwise appends nothing and returns false.
bool AppendGradientBands(const GuiQuad& quad, const Texture& texture, float scale, std::vector<float>& vertices);

}  // namespace tg
