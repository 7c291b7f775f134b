#pragma once
// GUI text (platform-internal): the DejaVu Sans face read with stb_truetype, one glyph atlas per pixel size
// in a Texture (CPU pixels; the renderer uploads it while it is dirty), and line layout with
// alignment, word wrap and clipping. Works headless. A missing or broken font file is logged once; text
// then measures as empty and draws no glyphs.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"

namespace tg {

struct FontFace;     // the parsed font file (stb_truetype inside)
struct GlyphBaker;   // an atlas's packing and the glyphs not drawn into it yet

struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, pixels, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
    float advance = 0;
};

// Every glyph of the atlas's code points has its place packed when the atlas is made, but is drawn into
// the texture only when first asked for (Find): a scene's texts use a few dozen of the 249, and drawing
// them all cost 11-18 ms per scene at load and first frame. A glyph's place and picture do not depend on
// when it is drawn, so the same glyphs give the same texture bytes in any order, and a text set later
// (scores, names) gets its new glyphs drawn then (the texture turns dirty and is uploaded again).
struct FontAtlas {
    int pixelSize = 0;
    float ascent = 0, lineHeight = 0;  // pixels
    Texture texture;                   // white with coverage in alpha
    const Glyph& Find(char32_t cp);    // drawn into the texture on first use

    struct Range {
        char32_t first;
        std::vector<Glyph> glyphs;  // zero until drawn
        std::vector<bool> drawn;
        size_t slot0 = 0;  // the first glyph's place in the packing
    };
    std::vector<Range> ranges;
    Glyph missing;
    std::shared_ptr<GlyphBaker> baker;
};

// One glyph placed by a layout: screen box and atlas box, already clipped.
struct PlacedGlyph {
    Rect box;
    float u0, v0, u1, v1;
};

class Font {
public:
    // Opens the font at `path` (shared per process); logs once if it cannot be read.
    explicit Font(std::string path);
    ~Font();
    bool ok() const { return face_ != nullptr; }

    // The atlas for a pixel size (clamped to 4..256), baked on first use and shared with every Font of
    // the same file; nullptr without a font.
    FontAtlas* Atlas(int pixelSize);

    // An atlas of the pixel size of its own, not shared (to compare atlases drawn in different orders).
    std::unique_ptr<FontAtlas> UnsharedAtlas(int pixelSize) const;

    // Width and height `text` takes; with wrapWidth > 0 lines wrap at spaces to fit it.
    Vector2 Measure(std::string_view text, int pixelSize, float wrapWidth = 0.0f);

    // Lays `text` out in `area` and appends each visible glyph, clipped to `clip`, to `out`. Returns the
    // atlas the glyphs come from (nullptr: nothing to draw).
    const FontAtlas* Layout(std::string_view text, int pixelSize, const Rect& area, TextAnchor align, bool wrap,
                            const Rect& clip, std::vector<PlacedGlyph>& out);

    // The font file the game uses (TALLGRASS_FONT).
    static const char* DefaultPath();

private:
    struct Line {
        size_t begin, end;  // byte range of the line's text
        float width;
    };
    void BreakLines(FontAtlas& atlas, std::string_view text, float wrapWidth);

    std::shared_ptr<const FontFace> face_;
    std::map<int, std::shared_ptr<FontAtlas>> atlases_;  // shared with every Font of the face
    std::vector<Line> lines_;  // scratch, kept to avoid allocating every pass
};

// Decodes one UTF-8 code point at text[i] and advances i (invalid bytes read as U+FFFD).
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace tg
