#include "platform/gui/font.h"

// The stb library's truetype packer is built on its rect packer: its place type comes from there.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

#ifndef TALLGRASS_FONT
#define TALLGRASS_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace tg {

struct FontFace {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

struct GlyphBaker {
    std::shared_ptr<const FontFace> face;
    int px = 0;
    stbtt_pack_context pc{};
    std::vector<unsigned char> alpha;  // the packer draws coverage here; copied into the texture's alpha
    std::vector<stbrp_rect> rects;     // every glyph's place
    std::vector<stbtt_packedchar> packed;
    char32_t missing = 0;  // the first code point the face lacks, the one with a place (0: none)
};

namespace {

// Latin-1 plus the usual typographic punctuation (dashes, quotes, ellipsis) and the euro sign.
struct CodeRange {
    char32_t first;
    int count;
};
constexpr CodeRange kRanges[] = {{32, 224}, {0x2010, 24}, {0x20AC, 1}};

std::shared_ptr<const FontFace> OpenFace(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const FontFace>> cache;
    static std::map<std::string, bool> reported;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;

    auto face = std::make_shared<FontFace>();
    ReadFileBytes(path, face->bytes);
    bool good = !face->bytes.empty() &&
                stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0));
    if (!good) {
        if (!reported[path]) Log("GUI font '" + path + "' could not be read; text is not drawn");
        reported[path] = true;
        cache[path] = nullptr;
        return nullptr;
    }
    cache[path] = face;
    return face;
}

// The atlas's sides, powers of two: the glyphs' own boxes with the packer's padding add up to the area
// needed, plus a quarter for the packer's waste. (A guess from the pixel size alone made most atlases
// 1024 x 1024, four to eight times the area their glyphs take: time to bake and upload at first use.)
void AtlasSides(const FontFace& face, int px, int& width, int& height) {
    const float scale = stbtt_ScaleForPixelHeight(&face.info, static_cast<float>(px));
    long long area = 0;
    int widest = 1, tallest = 1;
    for (auto& r : kRanges)
        for (int i = 0; i < r.count; ++i) {
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBox(&face.info, static_cast<int>(r.first) + i, scale, scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;  // padding 1, as PackBegin is given
            area += static_cast<long long>(w) * h;
            widest = std::max(widest, w);
            tallest = std::max(tallest, h);
        }
    area += area / 4;
    width = 64;
    while (static_cast<long long>(width) * width < area || width < widest) width *= 2;
    height = width;
    while (height / 2 >= std::max(64, tallest) && static_cast<long long>(width) * (height / 2) >= area) height /= 2;
}

// Places every glyph's box (no drawing); false if they do not fit in side x height.
bool PackPlaces(GlyphBaker& b, int side, int height) {
    b.alpha.assign(static_cast<size_t>(side) * height, 0);
    if (!stbtt_PackBegin(&b.pc, b.alpha.data(), side, height, 0, 1, nullptr)) return false;
    std::vector<stbtt_pack_range> ranges;
    size_t offset = 0;
    for (auto& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = static_cast<float>(b.px);
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        pr.chardata_for_range = b.packed.data() + offset;
        offset += static_cast<size_t>(r.count);
        ranges.push_back(pr);
    }
    const int n = stbtt_PackFontRangesGatherRects(&b.pc, &b.face->info, ranges.data(),
                                                  static_cast<int>(ranges.size()), b.rects.data());
    stbtt_PackFontRangesPackRects(&b.pc, b.rects.data(), n);
    stbtt_PackEnd(&b.pc);
    b.pc.pack_info = nullptr;  // freed by PackEnd; drawing into the places needs only the pixels
    b.pc.nodes = nullptr;
    return std::all_of(b.rects.begin(), b.rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; });
}

std::unique_ptr<FontAtlas> Bake(std::shared_ptr<const FontFace> face, int px) {
    int glyphCount = 0;
    for (auto& r : kRanges) glyphCount += r.count;
    auto baker = std::make_shared<GlyphBaker>();
    baker->face = std::move(face);
    baker->px = px;
    baker->packed.assign(static_cast<size_t>(glyphCount), stbtt_packedchar{});
    baker->rects.assign(static_cast<size_t>(glyphCount), stbrp_rect{});
    // Grown if packing fails.
    int side = 0, height = 0;
    AtlasSides(*baker->face, px, side, height);
    for (int attempt = 0;; ++attempt, height *= 2) {
        if (PackPlaces(*baker, side, height)) break;
        if (attempt == 3) return nullptr;
    }

    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = px;
    const stbtt_fontinfo& info = baker->face->info;
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent = std::round(ascent * scale);
    atlas->lineHeight = std::round((ascent - descent + gap) * scale);

    size_t offset = 0;
    for (auto& r : kRanges) {
        FontAtlas::Range range{r.first, {}, {}, offset};
        range.glyphs.resize(static_cast<size_t>(r.count));
        range.drawn.assign(static_cast<size_t>(r.count), false);
        for (int i = 0; i < r.count; ++i) {
            const stbrp_rect& place = baker->rects[offset + static_cast<size_t>(i)];
            // A code point the face lacks has no place; the first one's picture stands for them all.
            if (!baker->missing && stbtt_FindGlyphIndex(&info, static_cast<int>(r.first) + i) == 0 &&
                (place.w != 0 || place.h != 0))
                baker->missing = r.first + static_cast<char32_t>(i);
        }
        offset += static_cast<size_t>(r.count);
        atlas->ranges.push_back(std::move(range));
    }

    Texture& t = atlas->texture;
    t.width = side;
    t.height = height;
    t.repeat = false;
    t.smooth = true;
    t.name = "gui font " + std::to_string(px) + "px";
    t.pixels.resize(static_cast<size_t>(side) * height * 4);
    for (size_t i = 0; i < t.pixels.size(); i += 4) t.pixels[i] = t.pixels[i + 1] = t.pixels[i + 2] = 255;
    t.dirty = true;
    atlas->baker = std::move(baker);
    atlas->missing = atlas->Find(U'?');
    return atlas;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

// Draws the glyph of code point `cp` into its packed place (as stb's packer draws a whole range) and
// copies its coverage into the texture.
static Glyph DrawGlyph(GlyphBaker& b, Texture& t, size_t slot, char32_t cp) {
    stbtt_packedchar& pc = b.packed[slot];
    stbtt_pack_range pr{};
    pr.font_size = static_cast<float>(b.px);
    pr.first_unicode_codepoint_in_range = static_cast<int>(cp);
    pr.num_chars = 1;
    pr.chardata_for_range = &pc;
    pr.h_oversample = pr.v_oversample = 1;
    stbtt_PackFontRangesRenderIntoRects(&b.pc, &b.face->info, &pr, 1, &b.rects[slot]);
    for (int y = pc.y0; y < pc.y1; ++y)
        for (int x = pc.x0; x < pc.x1; ++x) {
            const size_t i = static_cast<size_t>(y) * t.width + x;
            t.pixels[i * 4 + 3] = b.alpha[i];
        }
    t.dirty = true;
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(&pc, t.width, t.height, 0, &x, &y, &q, 1);
    return {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x};
}

const Glyph& FontAtlas::Find(char32_t cp) {
    for (auto& r : ranges) {
        if (cp < r.first || cp >= r.first + r.glyphs.size()) continue;
        const size_t i = cp - r.first;
        if (!r.drawn[i]) {
            const size_t slot = r.slot0 + i;
            const stbrp_rect& place = baker->rects[slot];
            const bool placed = place.w != 0 || place.h != 0;
            r.drawn[i] = true;
            if (placed)
                r.glyphs[i] = DrawGlyph(*baker, texture, slot, cp);
            else if (baker->missing)
                r.glyphs[i] = Find(baker->missing);  // the face's missing-glyph picture
        }
        return r.glyphs[i];
    }
    return missing;
}

char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

Font::Font(std::string path) : face_(OpenFace(path)) {}
Font::~Font() = default;

const char* Font::DefaultPath() { return TALLGRASS_FONT; }

FontAtlas* Font::Atlas(int pixelSize) {
    if (!face_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto it = atlases_.find(pixelSize);
    if (it != atlases_.end()) return it->second.get();
    // Every Font of a face shares its atlases (the GUI's and the text boards' are baked once), and they
    // outlive scene loads.
    static std::map<std::pair<const FontFace*, int>, std::shared_ptr<FontAtlas>> baked;
    auto& atlas = baked[{face_.get(), pixelSize}];
    if (!atlas) {
        atlas = Bake(face_, pixelSize);
        if (!atlas) Log("GUI font could not be baked at " + std::to_string(pixelSize) + " px");
    }
    return (atlases_[pixelSize] = atlas).get();
}

std::unique_ptr<FontAtlas> Font::UnsharedAtlas(int pixelSize) const {
    return face_ ? Bake(face_, std::clamp(pixelSize, 4, 256)) : nullptr;
}

void Font::BreakLines(FontAtlas& atlas, std::string_view text, float wrapWidth) {
    lines_.clear();
    size_t lineBegin = 0;
    float width = 0;
    // Last place the line may wrap: the end of the last word, and where the next word starts.
    size_t breakEnd = std::string_view::npos, breakNext = 0;
    float breakWidth = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t at = i;
        char32_t cp = NextCodePoint(text, i);
        if (cp == U'\n') {
            lines_.push_back({lineBegin, at, width});
            lineBegin = i;
            width = 0;
            breakEnd = std::string_view::npos;
            continue;
        }
        if (cp == U'\r') continue;
        float adv = atlas.Find(cp).advance;
        if (IsSpace(cp)) {
            if (breakEnd == std::string_view::npos || breakNext != at) {
                breakEnd = at;
                breakWidth = width;
            }
            breakNext = i;
            width += adv;
            continue;
        }
        if (wrapWidth > 0 && width + adv > wrapWidth && at > lineBegin) {
            if (breakEnd != std::string_view::npos && breakEnd > lineBegin) {
                // Wrap at the last space: the next line starts with the word in progress.
                lines_.push_back({lineBegin, breakEnd, breakWidth});
                lineBegin = breakNext;
                width = 0;
                for (size_t j = lineBegin; j < at;) width += atlas.Find(NextCodePoint(text, j)).advance;
            } else {
                // One word wider than the line: break inside it.
                lines_.push_back({lineBegin, at, width});
                lineBegin = at;
                width = 0;
            }
            breakEnd = std::string_view::npos;
        }
        width += adv;
    }
    lines_.push_back({lineBegin, text.size(), width});
    // Trailing spaces do not count for alignment.
    for (auto& l : lines_) {
        while (l.end > l.begin && (text[l.end - 1] == ' ' || text[l.end - 1] == '\t')) {
            l.width -= atlas.Find(static_cast<unsigned char>(text[l.end - 1])).advance;
            --l.end;
        }
    }
}

Vector2 Font::Measure(std::string_view text, int pixelSize, float wrapWidth) {
    FontAtlas* atlas = text.empty() ? nullptr : Atlas(pixelSize);
    if (!atlas) return {};
    BreakLines(*atlas, text, wrapWidth);
    float w = 0;
    for (auto& l : lines_) w = std::max(w, l.width);
    return {w, atlas->lineHeight * static_cast<float>(lines_.size())};
}

const FontAtlas* Font::Layout(std::string_view text, int pixelSize, const Rect& area, TextAnchor align, bool wrap,
                              const Rect& clip, std::vector<PlacedGlyph>& out) {
    if (text.empty()) return nullptr;
    FontAtlas* atlas = Atlas(pixelSize);
    if (!atlas) return nullptr;
    BreakLines(*atlas, text, wrap ? area.width : 0.0f);

    int a = static_cast<int>(align);
    int column = a % 3, row = a / 3;
    float total = atlas->lineHeight * static_cast<float>(lines_.size());
    float y = area.y;
    if (row == 1) y += (area.height - total) * 0.5f;
    if (row == 2) y += area.height - total;
    y = std::round(y);

    float cx0 = clip.x, cy0 = clip.y, cx1 = clip.x + clip.width, cy1 = clip.y + clip.height;
    for (auto& line : lines_) {
        float baseline = y + atlas->ascent;
        y += atlas->lineHeight;
        if (baseline - atlas->ascent >= cy1 || y <= cy0) continue;
        float x = area.x;
        if (column == 1) x += (area.width - line.width) * 0.5f;
        if (column == 2) x += area.width - line.width;
        x = std::round(x);
        for (size_t i = line.begin; i < line.end;) {
            const Glyph& g = atlas->Find(NextCodePoint(text, i));
            float x0 = x + g.x0, x1 = x + g.x1, y0 = baseline + g.y0, y1 = baseline + g.y1;
            x += g.advance;
            if (x1 <= x0 || x0 >= cx1 || x1 <= cx0 || y0 >= cy1 || y1 <= cy0) continue;
            PlacedGlyph p{{x0, y0, x1 - x0, y1 - y0}, g.u0, g.v0, g.u1, g.v1};
            // Clip the box and its atlas coordinates together.
            auto cut = [](float& lo, float& hi, float& ulo, float& uhi, float min, float max) {
                float span = hi - lo, uspan = uhi - ulo;
                if (lo < min) { ulo += uspan * (min - lo) / span; lo = min; }
                if (hi > max) { uhi -= uspan * (hi - max) / span; hi = max; }
            };
            float bx0 = x0, bx1 = x1, by0 = y0, by1 = y1;
            cut(bx0, bx1, p.u0, p.u1, cx0, cx1);
            cut(by0, by1, p.v0, p.v1, cy0, cy1);
            p.box = {bx0, by0, bx1 - bx0, by1 - by0};
            out.push_back(p);
        }
    }
    return atlas;
}

}  // namespace tg
