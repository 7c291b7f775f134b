#include "platform/render/gui_bands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/render/texture.h"

namespace tg {

namespace {
const uint8_t* Texel(const Texture& t, int x, int y) { return &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4]; }
bool Differ(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 4) != 0; }

// A texel index past the picture's edge: the edge texel, or the one on the far side of a repeating picture.
int Wrap(int i, int n, bool repeat) { return repeat ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); }

// Whether `lines` lines (rows or columns) a..b (which may reach one past an end) each keep one colour over
// the span lo..hi of their length `n`, read from their prefix counts of colour changes.
bool LinesPlain(const std::vector<uint16_t>& steps, const std::vector<uint8_t>& wraps, int lines, int n, bool repeat,
                int lo, int hi, int a, int b) {
    if (lines <= 0 || n <= 0) return false;
    const bool pastEnds = lo < 0 || hi > n - 1;
    lo = std::clamp(lo, 0, n - 1), hi = std::clamp(hi, 0, n - 1);
    for (int i = a; i <= b; ++i) {
        const int line = Wrap(i, lines, repeat);
        if (repeat && pastEnds && wraps[line]) return false;
        const uint16_t* s = &steps[static_cast<size_t>(line) * n];
        if (s[hi] != s[lo]) return false;
    }
    return true;
}
}  // namespace

bool PlainRuns::RowsPlain(int x0, int x1, int y0, int y1) const {
    return LinesPlain(rowSteps, rowWraps, height, width, repeat, x0, x1, y0, y1);
}

bool PlainRuns::ColumnsPlain(int x0, int x1, int y0, int y1) const {
    return LinesPlain(columnSteps, columnWraps, width, height, repeat, y0, y1, x0, x1);
}

PlainRuns FindPlainRuns(const Texture& t) {
    PlainRuns r;
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return r;
    r.width = t.width, r.height = t.height, r.repeat = t.repeat;
    r.rowSteps.assign(static_cast<size_t>(t.width) * t.height, 0);
    r.columnSteps.assign(r.rowSteps.size(), 0);
    r.rowWraps.assign(t.height, 0);
    r.columnWraps.assign(t.width, 0);
    for (int y = 0; y < t.height; ++y) {
        uint16_t* s = &r.rowSteps[static_cast<size_t>(y) * t.width];
        for (int x = 1; x < t.width; ++x) s[x] = s[x - 1] + (Differ(Texel(t, x, y), Texel(t, x - 1, y)) ? 1 : 0);
        r.rowWraps[y] = Differ(Texel(t, 0, y), Texel(t, t.width - 1, y));
    }
    for (int x = 0; x < t.width; ++x) {
        uint16_t* s = &r.columnSteps[static_cast<size_t>(x) * t.height];
        for (int y = 1; y < t.height; ++y) s[y] = s[y - 1] + (Differ(Texel(t, x, y), Texel(t, x, y - 1)) ? 1 : 0);
        r.columnWraps[x] = Differ(Texel(t, x, 0), Texel(t, x, t.height - 1));
    }
    return r;
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The texels smooth sampling reads for picture coordinates from..to along a side of `n` texels.
void Footprint(float from, float to, int n, int& lo, int& hi) {
    lo = static_cast<int>(std::floor(std::min(from, to) * n - 0.5f));
    hi = static_cast<int>(std::floor(std::max(from, to) * n - 0.5f)) + 1;
}

Color ColorOf(const uint8_t* p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; }

// What smooth sampling gives at `along` (0..1 across the bands) on the texel line `line` the bands run
// along: the two nearest texels, blended.
Color At(const Texture& t, BandAxis axis, int line, float along) {
    const bool rows = axis == BandAxis::Rows;
    const int n = rows ? t.height : t.width;
    const float f = along * n - 0.5f;
    const int i = static_cast<int>(std::floor(f));
    auto texel = [&](int k) {
        k = Wrap(k, n, t.repeat);
        return ColorOf(rows ? Texel(t, line, k) : Texel(t, k, line));
    };
    return Color::Lerp(texel(i), texel(i + 1), f - i);
}

struct Band {
    size_t a, b;     // the band's edges, indices into the edge list
    Color from, to;  // the colours given to them
};

// The colours at edges a and b of the straight line nearest (least squares) to the colours of edges
// a..b, or false when some edge's colour lies further off it than `tolerance` in a channel.
bool FitLine(const std::vector<float>& ts, const std::vector<Color>& ks, size_t a, size_t b, float tolerance,
             Color& from, Color& to) {
    float st = 0, stt = 0;
    float sk[4] = {}, stk[4] = {};
    const float n = static_cast<float>(b - a + 1);
    for (size_t i = a; i <= b; ++i) {
        const float t = ts[i] - ts[a];
        const float k[4] = {ks[i].r, ks[i].g, ks[i].b, ks[i].a};
        st += t, stt += t * t;
        for (int c = 0; c < 4; ++c) sk[c] += k[c], stk[c] += t * k[c];
    }
    const float det = n * stt - st * st;
    float slope[4], base[4];
    for (int c = 0; c < 4; ++c) {
        slope[c] = std::fabs(det) > 1e-20f ? (n * stk[c] - st * sk[c]) / det : 0.0f;
        base[c] = (sk[c] - slope[c] * st) / n;
    }
    for (size_t i = a; i <= b; ++i) {
        const float t = ts[i] - ts[a];
        const float k[4] = {ks[i].r, ks[i].g, ks[i].b, ks[i].a};
        for (int c = 0; c < 4; ++c)
            if (std::fabs(base[c] + slope[c] * t - k[c]) > tolerance) return false;
    }
    const float span = ts[b] - ts[a];
    from = {base[0], base[1], base[2], base[3]};
    to = {base[0] + slope[0] * span, base[1] + slope[1] * span, base[2] + slope[2] * span, base[3] + slope[3] * span};
    return true;
}

// The band edges at `ts` with colours `ks` as few bands as their colours allow: each band the longest run
// of edges whose colours lie on one straight line within half a level of 255, so a linear gradient stored
// in 8 bits, or one colour, is one band whatever its texel count, and no pixel is more than half a level
// off what sampling gives.
std::vector<Band> LinearBands(const std::vector<float>& ts, const std::vector<Color>& ks) {
    constexpr float kTolerance = 0.5f / 255.0f;
    std::vector<Band> bands;
    size_t a = 0;
    while (a + 1 < ts.size()) {
        Band band{a, a + 1, ks[a], ks[a + 1]};
        for (size_t b = a + 2; b < ts.size(); ++b) {
            Color from, to;
            if (!FitLine(ts, ks, a, b, kTolerance, from, to)) break;
            band = {a, b, from, to};
        }
        bands.push_back(band);
        a = band.b;
    }
    return bands;
}
}  // namespace

BandAxis PlainAxis(const GuiQuad& q, const Texture& t, const PlainRuns& runs) {
    const Vector2* c = q.corners;
    const Vector2* uv = q.uv;
    const bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
    const bool straight = Near(uv[0].y, uv[1].y) && Near(uv[3].y, uv[2].y) && Near(uv[0].x, uv[3].x) && Near(uv[1].x, uv[2].x);
    auto inside = [](float v) { return v >= -1e-5f && v <= 1.0f + 1e-5f; };
    const float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[0].y, v1 = uv[3].y;
    if (!t.smooth || runs.width != t.width || runs.height != t.height || t.width <= 0 || !upright || !straight ||
        !inside(u0) || !inside(u1) || !inside(v0) || !inside(v1) || Near(u0, u1) || Near(v0, v1))
        return BandAxis::None;
    const bool wide = std::fabs(c[1].x - c[0].x) >= std::fabs(u1 - u0) * t.width;
    const bool tall = std::fabs(c[3].y - c[0].y) >= std::fabs(v1 - v0) * t.height;
    const bool mipmapped = t.repeat;  // repeating pictures get smaller copies (TextureId)
    if (mipmapped && !(wide && tall)) return BandAxis::None;
    int x0, x1, y0, y1;
    Footprint(u0, u1, t.width, x0, x1);
    Footprint(v0, v1, t.height, y0, y1);
    // Fewer bands first: rows when the quad shows fewer texel rows than columns.
    const bool rowsFirst = (y1 - y0) <= (x1 - x0);
    const bool rowsPlain = runs.RowsPlain(x0, x1, y0, y1), columnsPlain = runs.ColumnsPlain(x0, x1, y0, y1);
    // One colour all over samples as that colour at any size (a picture without smaller copies).
    if (rowsPlain && columnsPlain) return rowsFirst ? BandAxis::Rows : BandAxis::Columns;
    const bool rows = tall && rowsPlain, columns = wide && columnsPlain;
    if (rows && (rowsFirst || !columns)) return BandAxis::Rows;
    if (columns) return BandAxis::Columns;
    return BandAxis::None;
}

bool AppendBands(const GuiQuad& q, const Texture& t, BandAxis axis, float scale, std::vector<float>& out) {
    if (axis == BandAxis::None) return false;
    const bool rows = axis == BandAxis::Rows;
    const Vector2* c = q.corners;
    // Across the bands: from screen p0 at picture coordinate t0 to p1 at t1; along them: q0..q1.
    const float p0 = rows ? c[0].y : c[0].x, p1 = rows ? c[3].y : c[1].x;
    const float t0 = rows ? q.uv[0].y : q.uv[0].x, t1 = rows ? q.uv[3].y : q.uv[1].x;
    const float q0 = rows ? c[0].x : c[0].y, q1 = rows ? c[1].x : c[3].y;
    const int n = rows ? t.height : t.width;
    // The texel line every band samples along: its colour is the same across the footprint.
    const int side = rows ? t.width : t.height;
    const int line = std::clamp(static_cast<int>((rows ? q.uv[0].x : q.uv[0].y) * side), 0, side - 1);
    // Band edges: the quad's ends and every texel centre between them.
    std::vector<float> ts{t0, t1};
    const float lo = std::min(t0, t1), hi = std::max(t0, t1);
    for (int k = static_cast<int>(std::floor(lo * n - 0.5f)); k <= static_cast<int>(std::ceil(hi * n)); ++k) {
        const float centre = (k + 0.5f) / n;
        if (centre > lo && centre < hi) ts.push_back(centre);
    }
    std::sort(ts.begin(), ts.end());
    if (t1 < t0) std::reverse(ts.begin(), ts.end());
    std::vector<Color> ks;
    for (float v : ts) ks.push_back(At(t, axis, line, v) * q.color);
    std::vector<Band> bands;
    float extent = 0.0f;  // pixels across the bands drawn
    for (const Band& band : LinearBands(ts, ks)) {
        if (q.alphaBlend && band.from.a <= 0.0f && band.to.a <= 0.0f) continue;
        bands.push_back(band);
        extent += std::fabs((ts[band.b] - ts[band.a]) / (t1 - t0) * (p1 - p0));
    }
    if (!bands.empty() && extent < kMinBandPixels * static_cast<float>(bands.size())) return false;
    auto vertex = [&](float alongBand, size_t i, const Color& k) {
        const float acrossBands = p0 + (p1 - p0) * (ts[i] - t0) / (t1 - t0);
        const float x = rows ? alongBand : acrossBands, y = rows ? acrossBands : alongBand;
        out.insert(out.end(), {x * scale, y * scale, 0.0f, 0.0f, k.r, k.g, k.b, k.a});
    };
    for (const Band& band : bands) {
        vertex(q0, band.a, band.from), vertex(q1, band.a, band.from), vertex(q1, band.b, band.to);
        vertex(q0, band.a, band.from), vertex(q1, band.b, band.to), vertex(q0, band.b, band.to);
    }
    return true;
}

}  // namespace tg
