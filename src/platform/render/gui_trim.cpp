/*
 * Cuts GUI quads down to the parts of their picture that can show. Work done per picture comes
 * first: FindTrimCells turns the pixels into cell masks and CountVisible into a table of sums.
 * Work per quad then reads only those: AppendTrimmed splits a quad along cell lines and merges the
 * parts again by kind, and CutToVisible shrinks a quad to its visible texels. Both leave a quad
 * whole unless it is axis-aligned, blended and untiled. Masks and sums must come from the pixels
 * the quad shows, so they have to be made again when those change.
 */
#include "platform/render/gui_trim.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gui_bands.h"
#include "platform/render/texture.h"

namespace tg {

namespace {
// The texels a cell's pixels may sample: those under it and one more on each side.
void CellSpan(int cell, int size, int& lo, int& hi) {
    // The end is rounded up so that a cell line inside a texel counts that texel for both cells.
    // Cell 1 of 64 texels covers 8..15 and gives 7..16; at the picture's edges the range is
    // clamped.
    lo = std::max(0, cell * size / kTrimCells - 1);
    hi = std::min(size - 1, ((cell + 1) * size + kTrimCells - 1) / kTrimCells);
}
}  // namespace

TrimCells FindTrimCells(const Texture& t, const PlainRuns& runs) {
    TrimCells cells;
    cells.visible = VisibleCells(t);
    // Runs of another size say nothing about these texels: the cells then keep their visibility
    // and none is marked plain.
    if (runs.width != t.width || runs.height != t.height || t.width <= 0) return cells;
    for (int cy = 0; cy < kTrimCells; ++cy)
        for (int cx = 0; cx < kTrimCells; ++cx) {
            int x0, x1, y0, y1;
            CellSpan(cx, t.width, x0, x1);
            CellSpan(cy, t.height, y0, y1);
            // The bit number goes up to 63, so the shifted 1 must be 64 bits wide.
            const uint64_t bit = 1ull << (cy * kTrimCells + cx);
            if (runs.RowsPlain(x0, x1, y0, y1))
                cells.rows |= bit;
            else if (runs.ColumnsPlain(x0, x1, y0, y1))
                cells.columns |= bit;
        }
    return cells;
}

uint64_t VisibleCells(const Texture& t) {
    // Without enough pixels to read, every cell counts as visible, so nothing is left out by
    // mistake.
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return ~0ull;
    auto span = CellSpan;
    uint64_t cells = 0;
    for (int cy = 0; cy < kTrimCells; ++cy)
        for (int cx = 0; cx < kTrimCells; ++cx) {
            int x0, x1, y0, y1;
            span(cx, t.width, x0, x1);
            span(cy, t.height, y0, y1);
            bool any = false;
            // Both loops stop at the first texel with any alpha; only a clear cell is read to its
            // end.
            for (int y = y0; y <= y1 && !any; ++y)
                for (int x = x0; x <= x1 && !any; ++x) any = t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] != 0;
            if (any) cells |= 1ull << (cy * kTrimCells + cx);
        }
    return cells;
}

namespace {
// One tolerance for screen pixels, picture coordinates and fractions of a side alike.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The quad's own fractions (0 at its left or top edge, 1 at the other) where its picture crosses a cell
// line, between the picture coordinates `from` and `to` it shows along that side.
std::vector<float> Cuts(float from, float to) {
    std::vector<float> cuts{0.0f};
    const float lo = std::min(from, to), hi = std::max(from, to);
    for (int k = 1; k < kTrimCells; ++k) {
        const float line = static_cast<float>(k) / kTrimCells;
        // Lines at the very ends would cut off slivers. When from equals to, no line passes this
        // test, so the division never meets a zero.
        if (line > lo + 1e-5f && line < hi - 1e-5f) cuts.push_back((line - from) / (to - from));
    }
    cuts.push_back(1.0f);
    // A mirrored side meets the lines backwards: from 0.75 to 0.25 they give 0.75, 0.5, 0.25,
    // which must rise for the walk over neighbouring cuts.
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

int CellOf(float coordinate) {
    // Coordinate 1 would fall in cell 8, so it is clamped into the last one, 7.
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
    // Opposite corners are enough here, as a straight picture has the same coordinates at the
    // other two.
    const bool untiled = inside(uv[0].x) && inside(uv[2].x) && inside(uv[0].y) && inside(uv[2].y);
    const uint64_t visible = cells.visible;
    // With every cell visible and none plain, the parts would all merge back into this quad. An
    // opaque quad stays whole because its clear texels cover what is behind them too.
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
        // Visibility is asked first, because FindTrimCells marks plain cells whether or not they
        // show anything.
        if (!(visible & bit)) return Clear;
        if (cells.rows & bit) return Rows;
        return (cells.columns & bit) ? Columns : Picture;
    };
    // The pieces so far, as (index in out, kind, left, right, bottom), to merge the next cell row's below them.
    struct Open {
        // An index, not a pointer: `out` may move its quads when it grows.
        size_t index;
        Kind kind;
        float s0, s1, t1;
    };
    std::vector<Open> open;
    auto piece = [&](float s0, float s1, float t0, float t1, Kind kind) {
        for (Open& o : open)
            if (o.kind == kind && Near(o.s0, s0) && Near(o.s1, s1) && Near(o.t1, t0)) {
                // Same kind, same sides, and its bottom is this part's top: the piece above is
                // stretched down by moving its two lower corners, and a gap between rows keeps
                // pieces apart.
                GuiQuad& p = out[o.index];
                p.corners[2].y = p.corners[3].y = c[0].y + (c[3].y - c[0].y) * t1;
                p.uv[2].y = p.uv[3].y = v0 + (v1 - v0) * t1;
                o.t1 = t1;
                return;
            }
        open.push_back({out.size(), kind, s0, s1, t1});
        GuiQuad p = q;
        // Neighbours work out a shared edge from the same fraction, so it lands on the same
        // position for both, with no seam or double blending.
        const float x0 = c[0].x + (c[1].x - c[0].x) * s0, x1 = c[0].x + (c[1].x - c[0].x) * s1;
        const float y0 = c[0].y + (c[3].y - c[0].y) * t0, y1 = c[0].y + (c[3].y - c[0].y) * t1;
        const float a0 = u0 + (u1 - u0) * s0, a1 = u0 + (u1 - u0) * s1;
        const float b0 = v0 + (v1 - v0) * t0, b1 = v0 + (v1 - v0) * t1;
        p.corners[0] = {x0, y0}, p.corners[1] = {x1, y0}, p.corners[2] = {x1, y1}, p.corners[3] = {x0, y1};
        p.uv[0] = {a0, b0}, p.uv[1] = {a1, b0}, p.uv[2] = {a1, b1}, p.uv[3] = {a0, b1};
        out.push_back(p);
    };
    for (size_t j = 0; j + 1 < ty.size(); ++j) {
        // The middle of the strip picks the cell; its ends lie on cell lines, where rounding could
        // give the neighbour.
        const int cy = CellOf(v0 + (v1 - v0) * (ty[j] + ty[j + 1]) * 0.5f);
        size_t runStart = 0;
        Kind run = Clear;
        // Cells of one kind join into a run, drawn when the kind changes. In a quad 400 pixels
        // wide showing 0..1, the kinds Clear, Picture, Picture and then Rows to the end give a
        // Picture piece over 50..150 and a Rows piece over 150..400.
        for (size_t i = 0; i + 1 < sx.size(); ++i) {
            const Kind kind = kindOf(CellOf(u0 + (u1 - u0) * (sx[i] + sx[i + 1]) * 0.5f), cy);
            // Column pieces stand alone in their row, to merge with the ones below them.
            if (kind == run && kind != Columns) continue;
            if (run != Clear) piece(sx[runStart], sx[i], ty[j], ty[j + 1], run);
            runStart = i, run = kind;
        }
        // The last run has no change of kind after it to close it.
        if (run != Clear) piece(sx[runStart], sx.back(), ty[j], ty[j + 1], run);
    }
}

uint32_t VisibleTexels::Count(int x0, int y0, int x1, int y1) const {
    const size_t stride = static_cast<size_t>(width) + 1;
    auto at = [&](int x, int y) { return sums[static_cast<size_t>(y) * stride + x]; };
    // The unsigned result may pass below zero midway and comes right with the last term. With only
    // texel (0, 0) visible, Count(1, 1, 1, 1) is 1 - 1 - 1 + 1 = 0.
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
}

VisibleTexels CountVisible(const Texture& t) {
    VisibleTexels v;
    // The width stays 0, which CutToVisible takes as no match for the picture and leaves the quad
    // whole.
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return v;
    v.width = t.width, v.height = t.height;
    const size_t stride = static_cast<size_t>(t.width) + 1;
    v.sums.assign(stride * (t.height + 1), 0);
    for (int y = 0; y < t.height; ++y) {
        uint32_t row = 0;
        for (int x = 0; x < t.width; ++x) {
            row += t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] != 0 ? 1 : 0;
            // The sum above plus this row's count so far. Row 0 and column 0 stay zero, so Count
            // needs no special case at the edges.
            v.sums[(y + 1) * stride + x + 1] = v.sums[y * stride + x + 1] + row;
        }
    }
    return v;
}

namespace {
// Along one side: the part lo..hi (picture coordinates, lo < hi) of a piece whose samples may read one of
// the visible texels first..last; false when none is visible.
bool VisiblePart(int n, int first, int last, float& lo, float& hi) {
    if (first > last) return false;
    // Smooth sampling reads texel k from k - 0.5 to k + 1.5, in texels. With n = 8 and texels 2..4
    // visible, the part kept is 1.5 / 8 to 5.5 / 8.
    lo = std::max(lo, (first - 0.5f) / n);
    hi = std::min(hi, (last + 1.5f) / n);
    return lo < hi;
}
}  // namespace

bool CutToVisible(GuiQuad& q, const Texture& t, const VisibleTexels& visible) {
    Vector2* c = q.corners;
    Vector2* uv = q.uv;
    const bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
    const bool straight = Near(uv[0].y, uv[1].y) && Near(uv[3].y, uv[2].y) && Near(uv[0].x, uv[3].x) && Near(uv[1].x, uv[2].x);
    auto inside = [](float v) { return v >= -1e-5f && v <= 1.0f + 1e-5f; };
    const float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[0].y, v1 = uv[3].y;
    // True means still to be drawn, here unchanged. The Near tests on the spans also keep `cut`
    // from dividing by zero.
    if (!q.alphaBlend || visible.width != t.width || visible.height != t.height || t.width <= 0 || !upright ||
        !straight || !inside(u0) || !inside(u1) || !inside(v0) || !inside(v1) || Near(u0, u1) || Near(v0, v1))
        return true;
    // The texels the piece's samples read; a repeating picture's edge samples read round to the far side.
    float ulo = std::min(u0, u1), uhi = std::max(u0, u1), vlo = std::min(v0, v1), vhi = std::max(v0, v1);
    // Half a texel back, since samples blend between texel centres: 0.25..0.5 of 8 texels reads
    // 1..4.
    int x0 = static_cast<int>(std::floor(ulo * t.width - 0.5f)), x1 = static_cast<int>(std::floor(uhi * t.width - 0.5f)) + 1;
    int y0 = static_cast<int>(std::floor(vlo * t.height - 0.5f)), y1 = static_cast<int>(std::floor(vhi * t.height - 0.5f)) + 1;
    if (!t.repeat) x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, t.width - 1), y1 = std::min(y1, t.height - 1);
    // The remainder of a negative number is negative, hence the second step: -1 of 8 becomes 7.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    // Visible texels in columns a..b and rows c..d, each range at most one past an end.
    auto count = [&](int a, int b, int c, int d) {
        uint32_t n = 0;
        // An index past an end is looked up alone, the stretch inside in one go: -1..8 of 8
        // columns goes as 7, 0..7, 0. Edge texels may count twice, which does not matter to a test
        // against zero.
        for (int x = a; x <= b; x = (x < 0 || x >= t.width) ? x + 1 : std::min(b, t.width - 1) + 1) {
            const int xa = wrap(x, t.width), xb = (x < 0 || x >= t.width) ? xa : std::min(b, t.width - 1);
            for (int y = c; y <= d; y = (y < 0 || y >= t.height) ? y + 1 : std::min(d, t.height - 1) + 1) {
                const int ya = wrap(y, t.height), yb = (y < 0 || y >= t.height) ? ya : std::min(d, t.height - 1);
                n += visible.Count(xa, ya, xb, yb);
            }
        }
        return n;
    };
    // Each side moves in past empty columns or rows. If all are empty, left ends beyond right and
    // VisiblePart returns false.
    int left = x0, right = x1, top = y0, bottom = y1;
    while (left <= x1 && count(left, left, y0, y1) == 0) ++left;
    while (right >= left && count(right, right, y0, y1) == 0) --right;
    while (top <= y1 && count(x0, x1, top, top) == 0) ++top;
    while (bottom >= top && count(x0, x1, bottom, bottom) == 0) --bottom;
    if (!VisiblePart(t.width, left, right, ulo, uhi) || !VisiblePart(t.height, top, bottom, vlo, vhi)) return false;
    // Back to the quad: screen positions follow the picture coordinates linearly along each side.
    auto cut = [](float& s0, float& s1, float& a0, float& a1, float lo, float hi) {
        // A mirrored side starts at the higher coordinate. For positions 0..100 showing 1..0,
        // keeping 0.25..0.5 gives positions 50..75 showing 0.5..0.25.
        const bool rising = a1 > a0;
        const float from = rising ? lo : hi, to = rising ? hi : lo;
        // Both ends are found before either is stored, as each needs the old values.
        const float p0 = s0 + (s1 - s0) * (from - a0) / (a1 - a0), p1 = s0 + (s1 - s0) * (to - a0) / (a1 - a0);
        s0 = p0, s1 = p1, a0 = from, a1 = to;
    };
    float x0s = c[0].x, x1s = c[1].x, y0s = c[0].y, y1s = c[3].y, a0 = u0, a1 = u1, b0 = v0, b1 = v1;
    cut(x0s, x1s, a0, a1, ulo, uhi);
    cut(y0s, y1s, b0, b1, vlo, vhi);
    c[0] = {x0s, y0s}, c[1] = {x1s, y0s}, c[2] = {x1s, y1s}, c[3] = {x0s, y1s};
    uv[0] = {a0, b0}, uv[1] = {a1, b0}, uv[2] = {a1, b1}, uv[3] = {a0, b1};
    return true;
}

}  // namespace tg
