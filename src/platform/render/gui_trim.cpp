#include "platform/render/gui_trim.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gui_bands.h"
#include "platform/render/texture.h"

namespace tg {

namespace {
// The texels a cell's pixels may sample: those under it and one more on each side.
void CellSpan(int cell, int size, int& lo, int& hi) {
    lo = std::max(0, cell * size / kTrimCells - 1);
    hi = std::min(size - 1, ((cell + 1) * size + kTrimCells - 1) / kTrimCells);
}
}  // namespace

TrimCells FindTrimCells(const Texture& t, const PlainRuns& runs) {
    TrimCells cells;
    cells.visible = VisibleCells(t);
    if (runs.width != t.width || runs.height != t.height || t.width <= 0) return cells;
    for (int cy = 0; cy < kTrimCells; ++cy)
        for (int cx = 0; cx < kTrimCells; ++cx) {
            int x0, x1, y0, y1;
            CellSpan(cx, t.width, x0, x1);
            CellSpan(cy, t.height, y0, y1);
            const uint64_t bit = 1ull << (cy * kTrimCells + cx);
            if (runs.RowsPlain(x0, x1, y0, y1))
                cells.rows |= bit;
            else if (runs.ColumnsPlain(x0, x1, y0, y1))
                cells.columns |= bit;
        }
    return cells;
}

uint64_t VisibleCells(const Texture& t) {
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return ~0ull;
    auto span = CellSpan;
    uint64_t cells = 0;
    for (int cy = 0; cy < kTrimCells; ++cy)
        for (int cx = 0; cx < kTrimCells; ++cx) {
            int x0, x1, y0, y1;
            span(cx, t.width, x0, x1);
            span(cy, t.height, y0, y1);
            bool any = false;
            for (int y = y0; y <= y1 && !any; ++y)
                for (int x = x0; x <= x1 && !any; ++x) any = t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] != 0;
            if (any) cells |= 1ull << (cy * kTrimCells + cx);
        }
    return cells;
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The quad's own fractions (0 at its left or top edge, 1 at the other) where its picture crosses a cell
// line, between the picture coordinates `from` and `to` it shows along that side.
std::vector<float> Cuts(float from, float to) {
    std::vector<float> cuts{0.0f};
    const float lo = std::min(from, to), hi = std::max(from, to);
    for (int k = 1; k < kTrimCells; ++k) {
        const float line = static_cast<float>(k) / kTrimCells;
        if (line > lo + 1e-5f && line < hi - 1e-5f) cuts.push_back((line - from) / (to - from));
    }
    cuts.push_back(1.0f);
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

int CellOf(float coordinate) {
    return std::clamp(static_cast<int>(std::floor(coordinate * kTrimCells)), 0, kTrimCells - 1);
}
}  // namespace

void AppendTrimmed(const GuiQuad& q, const TrimCells& cells, std::vector<GuiQuad>& out) {
    const Vector2* c = q.corners;
    const Vector2* uv = q.uv;
    const bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
    const bool straightPicture =
        Near(uv[0].y, uv[1].y) && Near(uv[3].y, uv[2].y) && Near(uv[0].x, uv[3].x) && Near(uv[1].x, uv[2].x);
    const float area = std::fabs((c[1].x - c[0].x) * (c[3].y - c[0].y));
    auto inside = [](float v) { return v >= -1e-5f && v <= 1.0f + 1e-5f; };
    const bool untiled = inside(uv[0].x) && inside(uv[2].x) && inside(uv[0].y) && inside(uv[2].y);
    const uint64_t visible = cells.visible;
    if ((visible == ~0ull && cells.rows == 0 && cells.columns == 0) || !q.texture || !q.alphaBlend || !upright || !straightPicture || !untiled ||
        area < kTrimMinArea || Near(uv[0].x, uv[1].x) || Near(uv[0].y, uv[3].y)) {
        out.push_back(q);
        return;
    }
    const float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[0].y, v1 = uv[3].y;
    const std::vector<float> sx = Cuts(u0, u1), ty = Cuts(v0, v1);
    enum Kind { Clear, Picture, Rows, Columns };
    auto kindOf = [&](int cx, int cy) {
        const uint64_t bit = 1ull << (cy * kTrimCells + cx);
        if (!(visible & bit)) return Clear;
        if (cells.rows & bit) return Rows;
        return (cells.columns & bit) ? Columns : Picture;
    };
    // Pieces plain down their columns, as (index in out, left, right, bottom) to merge the next cell below.
    struct Open {
        size_t index;
        float s0, s1, t1;
    };
    std::vector<Open> columns;
    auto piece = [&](float s0, float s1, float t0, float t1, Kind kind) {
        if (kind == Columns)
            for (Open& o : columns)
                if (Near(o.s0, s0) && Near(o.s1, s1) && Near(o.t1, t0)) {
                    GuiQuad& p = out[o.index];
                    p.corners[2].y = p.corners[3].y = c[0].y + (c[3].y - c[0].y) * t1;
                    p.uv[2].y = p.uv[3].y = v0 + (v1 - v0) * t1;
                    o.t1 = t1;
                    return;
                }
        if (kind == Columns) columns.push_back({out.size(), s0, s1, t1});
        GuiQuad p = q;
        const float x0 = c[0].x + (c[1].x - c[0].x) * s0, x1 = c[0].x + (c[1].x - c[0].x) * s1;
        const float y0 = c[0].y + (c[3].y - c[0].y) * t0, y1 = c[0].y + (c[3].y - c[0].y) * t1;
        const float a0 = u0 + (u1 - u0) * s0, a1 = u0 + (u1 - u0) * s1;
        const float b0 = v0 + (v1 - v0) * t0, b1 = v0 + (v1 - v0) * t1;
        p.corners[0] = {x0, y0}, p.corners[1] = {x1, y0}, p.corners[2] = {x1, y1}, p.corners[3] = {x0, y1};
        p.uv[0] = {a0, b0}, p.uv[1] = {a1, b0}, p.uv[2] = {a1, b1}, p.uv[3] = {a0, b1};
        out.push_back(p);
    };
    for (size_t j = 0; j + 1 < ty.size(); ++j) {
        const int cy = CellOf(v0 + (v1 - v0) * (ty[j] + ty[j + 1]) * 0.5f);
        size_t runStart = 0;
        Kind run = Clear;
        for (size_t i = 0; i + 1 < sx.size(); ++i) {
            const Kind kind = kindOf(CellOf(u0 + (u1 - u0) * (sx[i] + sx[i + 1]) * 0.5f), cy);
            // Column pieces stand alone in their row, to merge with the ones below them.
            if (kind == run && kind != Columns) continue;
            if (run != Clear) piece(sx[runStart], sx[i], ty[j], ty[j + 1], run);
            runStart = i, run = kind;
        }
        if (run != Clear) piece(sx[runStart], sx.back(), ty[j], ty[j + 1], run);
    }
}

}  // namespace tg
