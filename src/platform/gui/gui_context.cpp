/*
 * Runs one GUI pass: it turns widget calls into textured quads plus a list of draw items, and
 * matches pointers and keys against widget rects. Begin loads the input and judges new presses by
 * the rects of the previous pass; widget calls then add their own rects and read pointers and
 * keys; End settles text focus and sorts the quads by depth. Widgets draw through Background,
 * Content and Text, which end in Quad, where the current matrix and depth are applied. Skin,
 * colours, depth and matrix are globals in the GUI namespace, so call order matters.
 */
#include "platform/gui/gui_context.h"

#include <algorithm>
#include <functional>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/skin_json.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace tg {
namespace {

// Set through gui_detail::SetCurrent and not owned. Null means no pass is running, which the GUI
// functions test for.
GuiContext* g_current = nullptr;
// Stands in when a style's fontSize is zero or negative. FittedSize and CalcSize both use it, so
// measured and drawn text agree.
constexpr int kDefaultFontSize = 16;
constexpr int kMinFontSize = 6;  // text shrunk to fit its box stops here (and is clipped beyond)

// Turns a mirrored rect into the area it covers: x 10 with width -4 becomes x 6 with width 4. The
// mirroring itself is lost, so DrawTexture notes the signs separately.
Rect Normalized(const Rect& r) {
    return {std::fmin(r.x, r.x + r.width), std::fmin(r.y, r.y + r.height), std::fabs(r.width),
            std::fabs(r.height)};
}

// Places a box of size (w, h) inside `area` by an anchor.
Rect Anchor(const Rect& area, float w, float h, TextAnchor align) {
    // The enum is read as a 3 by 3 grid in row order: a % 3 is the column, a / 3 the row, each
    // giving 0, half or all of the spare space. Value 5 is column 2, row 1: right edge, middle
    // height. Reordering the enum would break this. A box larger than the area gives negative
    // spare space and sticks out, evenly on both sides when centred.
    int a = static_cast<int>(align);
    float x = area.x + (area.width - w) * 0.5f * static_cast<float>(a % 3);
    float y = area.y + (area.height - h) * 0.5f * static_cast<float>(a / 3);
    return {x, y, w, h};
}

// Where text and pictures go: the style's content area (fractions of the rect), else the rect less padding.
Rect ContentArea(const Rect& r, const GUIStyle& s) {
    const Rect& c = s.contentArea;
    // A content area without a positive size counts as unset. When it is set, padding is ignored.
    if (c.width <= 0 || c.height <= 0) return s.padding.Remove(r);
    return {r.x + c.x * r.width, r.y + c.y * r.height, c.width * r.width, c.height * r.height};
}

const std::string& StyleName(const GUIStyle& s) {
    static const std::string custom = "custom";
    return s.customIndex >= 0 ? custom : s.name;
}

void PopCodePoint(std::string& s) {
    if (s.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a two-byte
    // character goes as a whole and the string stays valid.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

void AppendUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry 5 + 6 bits: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

GuiMatrix GuiMatrix::operator*(const GuiMatrix& o) const {
    // The translation of o passes through this matrix's linear part before this translation is
    // added, which is what makes o act first.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

namespace gui_detail {
void SetCurrent(GuiContext* ctx) { g_current = ctx; }
}  // namespace gui_detail

GuiContext* GuiContext::Current() { return g_current; }

GuiContext::GuiContext(Engine* engine, std::string fontPath) : engine_(engine), font_(std::move(fontPath)) {}

// Writes the namespace globals, so a matrix, tint or skin left by earlier drawing does not leak
// into what follows.
void GuiContext::ResetState() {
    GUI::skin = nullptr;
    GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white();
    GUI::depth = 0;
    GUI::matrix = {};
}

// Must run before the widgets of a pass, since they rely on the pointer states, key events and
// previous hits prepared here.
void GuiContext::Begin(const InputState& in, int /*screenWidth*/, int screenHeight) {
    screenHeight_ = screenHeight;
    FitListedSkins(screenHeight);
    list_.Clear();
    // Widgets of this pass are not known yet, so presses are tested against the rects of the last
    // one. Swapping and then clearing reuses both buffers.
    std::swap(prevHits_, hits_);
    hits_.clear();
    ResetState();
    // A copy, so widgets can remove the events they use while the input passed in stays unchanged.
    keyEvents_.assign(in.keyEvents.begin(), in.keyEvents.end());

    auto topDepthAt = [this](Vector2 p) {
        // INT_MAX stands for no widget at that point; PressOwned then lets a widget of whatever
        // depth own the press.
        int best = INT_MAX;
        for (auto& h : prevHits_)
            if (h.depth < best && h.rect.Contains(p)) best = h.depth;
        return best;
    };
    // Remembers both rect and position in the pass for what lay under the press, so WasUnderPress
    // can recognise a button later even if one of the two has changed.
    auto noteUnder = [this](GuiPointer& g) {
        g.pressRects.clear();
        g.pressOrder.clear();
        for (size_t k = 0; k < prevHits_.size(); ++k)
            if (prevHits_[k].rect.Contains(g.position)) {
                g.pressRects.push_back(prevHits_[k].rect);
                g.pressOrder.push_back(k);
            }
    };
    // Input has y going up, the GUI has y going down: on a screen 1080 high, input y 1000 becomes
    // GUI y 80.
    auto toGui = [this](Vector2 p) { return Vector2{p.x, static_cast<float>(screenHeight_) - p.y}; };
    // Returns a reference into pointers_, which a later call may invalidate by adding an entry.
    // Each reference is therefore finished with before the next find.
    auto find = [this](int id) -> GuiPointer& {
        for (auto& p : pointers_)
            if (p.id == id) return p;
        GuiPointer fresh;
        fresh.id = id;
        pointers_.push_back(fresh);
        return pointers_.back();
    };
    // Press and release last for one pass, while held, pressKnown and the press data carry over so
    // that a drag keeps its starting point.
    for (auto& p : pointers_) p.pressed = p.released = p.seen = false;

    if (in.mousePresent) {
        // The mouse has id -1. Touches with negative finger ids are skipped below, so the two
        // cannot share an entry.
        GuiPointer& m = find(-1);
        m.seen = true;
        m.position = toGui(in.mousePosition);
        m.held = in.GetMouseButton(0);
        m.pressed = in.GetMouseButtonDown(0);
        m.released = in.GetMouseButtonUp(0);
        if (m.pressed) {
            // Position, depth and rects are captured at the press and stay fixed until the next
            // one, however far the pointer moves.
            m.pressKnown = true;
            m.pressPosition = m.position;
            m.pressDepth = topDepthAt(m.position);
            noteUnder(m);
        }
    }
    for (const Touch& t : in.touches) {
        if (t.fingerId < 0) continue;
        GuiPointer& p = find(t.fingerId);
        p.seen = true;
        p.position = toGui(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                p.held = p.pressed = p.pressKnown = true;
                p.pressPosition = p.position;
                p.pressDepth = topDepthAt(p.position);
                noteUnder(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: p.held = true; break;
            case TouchPhase::Ended:
                // The entry survives this pass so that widgets can see the release; it goes once
                // the finger is no longer reported.
                p.held = false;
                p.released = true;
                break;
            // Forgetting the press without setting released means a cancelled touch ends without a
            // click.
            case TouchPhase::Canceled: p.held = p.pressKnown = false; break;
        }
    }
    // Runs after mouse and touches have been read, as seen is what tells a live pointer from one
    // that has gone.
    std::erase_if(pointers_, [](const GuiPointer& p) { return !p.seen; });

    pressThisPass_ = std::any_of(pointers_.begin(), pointers_.end(), [](auto& p) { return p.pressed; });
    // A text area that takes a press in this pass sets this to true; End reads it.
    focusClaimed_ = false;
}

void GuiContext::End() {
    // A press that no text area claimed takes the keyboard away. This has to wait until the
    // widgets have run, since a later one could still claim it.
    if (pressThisPass_ && !focusClaimed_) hasFocus_ = false;
    SortByDepth();
}

// Highest depth first, call order within a depth (as a stable sort), through kept buffers: a pass holds a few
// depths, and std::stable_sort would take a buffer of every quad from the heap every frame.
void GuiContext::SortByDepth() {
    auto& quads = list_.quads;
    auto deeper = [](const GuiQuad& a, const GuiQuad& b) { return a.depth > b.depth; };
    // The usual case of a single depth, or depths already in falling order, ends here without
    // copying.
    if (std::is_sorted(quads.begin(), quads.end(), deeper)) return;
    depths_.clear();
    for (const GuiQuad& q : quads)
        if (std::find(depths_.begin(), depths_.end(), q.depth) == depths_.end()) depths_.push_back(q.depth);
    std::sort(depths_.begin(), depths_.end(), std::greater<int>());
    sorted_.clear();
    // One sweep over the quads per depth keeps call order within it: depths 0, 5, 0 come out as 5,
    // then the two 0s in their old order. Lower depths end up last and so on top.
    for (int d : depths_)
        for (const GuiQuad& q : quads)
            if (q.depth == d) sorted_.push_back(q);
    // Swapping leaves the old buffer in sorted_, where its capacity serves the next sort.
    quads.swap(sorted_);
}

bool GuiContext::WasUnderPress(const GuiPointer& p, const Rect& r, size_t order) {
    if (p.pressRects.empty()) return true;  // nothing to press was there: the first pass, or open screen
    // Either match is enough. The rect finds a button whose place in the pass changed because
    // others appeared before it; the order finds one that moved but kept its place.
    return std::find(p.pressRects.begin(), p.pressRects.end(), r) != p.pressRects.end() ||
           std::find(p.pressOrder.begin(), p.pressOrder.end(), order) != p.pressOrder.end();
}

// True when the press began in this rect and no widget of a lower depth lay there. With the
// topmost widget at depth 0, one drawn at depth 5 is refused. Widgets of equal depth that overlap
// can both own the press. It reads the current GUI::depth, so it must be called while the widget
// is being handled.
bool GuiContext::PressOwned(const GuiPointer& p, const Rect& r) const {
    return p.pressKnown && r.Contains(p.pressPosition) && GUI::depth <= p.pressDepth;
}

// Records a widget with the GUI state of this moment. The returned reference points into
// list_.items and is good until the next item is added; adding quads does not disturb it.
GuiDrawItem& GuiContext::AddItem(GuiWidget widget, const Rect& r, const GUIStyle* s) {
    GuiDrawItem& item = list_.items.emplace_back();
    item.widget = widget;
    item.rect = r;
    if (s) {
        item.styleIndex = s->customIndex;
        item.styleName = StyleName(*s);
    }
    item.skinName = GUI::skin ? GUI::skin->name : "default";
    // Text leaves its size and bounds in these two fields. They are taken and cleared here, so a
    // widget with text must draw it before calling AddItem, and the next widget without text
    // reports zeros.
    item.fontSize = lastFontSize_;
    item.textBounds = lastTextBounds_;
    lastFontSize_ = 0;
    lastTextBounds_ = {};
    item.color = GUI::color;
    item.depth = GUI::depth;
    const GuiMatrix& m = GUI::matrix;
    if (!m.IsIdentity()) {
        // (a, b) is where the matrix sends the x axis, so its angle is the rotation.
        item.rotation = std::atan2(m.b, m.a) * Mathf::Rad2Deg;
        // The point the transform keeps in place: solve (I - M) p = t.
        float a = 1 - m.a, b = -m.c, c = -m.b, d = 1 - m.d;
        float det = a * d - b * c;
        // A pure translation keeps no point in place: its determinant is 0, and the pivot is left
        // at its initial value.
        if (std::fabs(det) > 1e-9f) item.pivot = {(d * m.tx - b * m.ty) / det, (a * m.ty - c * m.tx) / det};
    }
    return item;
}

void GuiContext::Quad(const Rect& r, float u0, float v0, float u1, float v1, const Texture* t, Color c,
                      bool alphaBlend) {
    // A fully transparent colour is skipped only when blending; an opaque quad ignores alpha and
    // is still added.
    if (alphaBlend && c.a <= 0.0f) return;
    // Also drops the empty slices a 9-slice background can produce. Callers must pass normalized
    // rects, as a negative size is dropped too.
    if (r.width <= 0 || r.height <= 0) return;
    GuiQuad& q = list_.quads.emplace_back();
    q.texture = t;
    // Corners run from the top left through top right and bottom right to bottom left; the uv
    // entries below must keep the same order.
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.x + r.width, r.y};
    q.corners[2] = {r.x + r.width, r.y + r.height};
    q.corners[3] = {r.x, r.y + r.height};
    if (!GUI::matrix.IsIdentity())
        for (auto& p : q.corners) p = GUI::matrix.Apply(p);
    q.uv[0] = {u0, v0};
    q.uv[1] = {u1, v0};
    q.uv[2] = {u1, v1};
    q.uv[3] = {u0, v1};
    q.color = c;
    q.depth = GUI::depth;
    q.alphaBlend = alphaBlend;
}

// Loads a style's texture on first use and keeps it in the state. A path takes precedence over an
// inline recipe, and null means the caller has no picture to draw.
const Texture* GuiContext::Resolve(const GUIStyleState& state) {
    if (state.texture || state.textureResolved) return state.texture.get();
    // Set before the attempt, so a failed load is logged once instead of being retried each frame.
    state.textureResolved = true;
    if (state.texturePath.empty() && state.textureRecipe.empty()) return nullptr;
    if (!engine_) return nullptr;
    std::string error;
    if (!state.texturePath.empty()) {
        state.texture = LoadAsset<Texture>(*engine_, state.texturePath, error);
        if (!state.texture) Log("GUI style texture '" + state.texturePath + "': " + error);
    } else {
        // Parsing with exceptions off yields a discarded value for malformed text instead of
        // throwing.
        auto recipe = nlohmann::json::parse(state.textureRecipe, nullptr, false);
        state.texture = std::static_pointer_cast<Texture>(
            LoadAssetErased(*engine_, typeid(Texture), "@inline", &recipe, error));
        if (!state.texture) Log("GUI style texture recipe: " + error);
    }
    return state.texture.get();
}

void GuiContext::Background(const Rect& rect, const GUIStyle& s, const GUIStyleState& state) {
    Rect r = Normalized(rect);
    Color tint = GUI::color * GUI::backgroundColor;
    const Texture* tex = Resolve(state);
    if (!tex) {
        // Without a texture the background is a flat fill, drawn as a quad with a null texture.
        if (state.background.a > 0) Quad(r, 0, 0, 1, 1, nullptr, state.background * tint);
        return;
    }
    const RectOffset& b = s.border;
    if (b.horizontal() == 0 && b.vertical() == 0) {
        if (s.keepShape && tex->width > 0 && tex->height > 0) {
            // The smaller ratio fits the whole picture: a 100x50 texture in a 50x50 rect gets k =
            // 0.5 and is drawn 50x25, centred.
            const float k = std::min(r.width / tex->width, r.height / tex->height);
            r = Anchor(r, tex->width * k, tex->height * k, TextAnchor::MiddleCenter);
        }
        Quad(r, 0, 0, 1, 1, tex, tint);
        return;
    }
    // 9-slice: corners keep their texture size (shrunk together when the rect is too small).
    float tw = static_cast<float>(std::max(tex->width, 1)), th = static_cast<float>(std::max(tex->height, 1));
    const float k = s.borderScale > 0 ? s.borderScale : 1.0f;
    // Borders of 20 + 20 at scale 1 in a rect 20 wide give sx = 0.5: two columns of 10 and an
    // empty middle. A zero border fails the test, so there is no division by zero.
    float sx = b.horizontal() * k > r.width ? r.width / static_cast<float>(b.horizontal()) : k;
    float sy = b.vertical() * k > r.height ? r.height / static_cast<float>(b.vertical()) : k;
    float xs[4] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + b.top * sy, r.y + r.height - b.bottom * sy, r.y + r.height};
    // Texture coordinates come from the unscaled border: 16 pixels of a 64 pixel texture is 0.25,
    // whatever size the corner has on screen.
    float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
    float vs[4] = {0, b.top / th, 1 - b.bottom / th, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j], us[i + 1], vs[j + 1], tex, tint);
}

float GuiContext::LongestWord(std::string_view text, int px) {
    float longest = 0;
    size_t begin = 0;
    // Runs one step past the end so that the last word is measured as well.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\t') continue;
        if (i > begin) longest = std::max(longest, font_.Measure(text.substr(begin, i - begin), px).x);
        begin = i + 1;
    }
    return longest;
}

// Finds the largest size tried, starting from the style's own, at which the text fits the area.
int GuiContext::FittedSize(std::string_view text, const GUIStyle& s, const Rect& area) {
    const int size = s.fontSize > 0 ? s.fontSize : kDefaultFontSize;
    // An empty area can hold no text at whatever size, so there is no point in searching.
    if (area.width <= 0 || area.height <= 0) return size;
    // Text scales with its pixel size, so smaller sizes are tried on the style's own atlas (wrapping in a
    // proportionally wider line) and only the size chosen is baked.
    const float word = s.wordWrap ? LongestWord(text, size) : 0.0f;
    // Lines broken by hand are meant as lines: wrapping one of them again counts as not fitting.
    const bool keepLines = s.wordWrap && text.find('\n') != std::string_view::npos;
    // Height with only the hand-made line breaks. If the wrapped text measures taller than this,
    // one of those lines was broken again.
    const float handLinesHeight = keepLines ? font_.Measure(text, size, 0.0f).y : 0.0f;
    auto fits = [&](int px) {
        const float k = static_cast<float>(px) / static_cast<float>(size);
        // Trying 8 on a style of 16 gives k = 0.5: the text is wrapped at twice the area's width
        // in size 16, then the result is halved.
        Vector2 m = font_.Measure(text, size, s.wordWrap ? area.width / k : 0.0f);
        if (keepLines && m.y > handLinesHeight + 0.5f) return false;
        // The half pixel absorbs rounding in the measurements. The longest word is tested
        // separately because wrapping between words cannot narrow it.
        return m.x * k <= area.width + 0.5f && m.y * k <= area.height + 0.5f && word * k <= area.width + 0.5f;
    };
    if (fits(size)) return size;
    // Shrunk sizes are even, so a screen full of fitted labels shares a few atlases.
    int px = (size - 1) & ~1;
    while (px > kMinFontSize && !fits(px)) px -= 2;
    // From 16 the sizes tried are 14, 12 and so on down to 6. A style of size 5 stays at 5, since
    // the outer min beats the minimum size.
    return std::min(size, std::max(px, kMinFontSize));  // never larger than the style asked for
}

void GuiContext::Text(const Rect& r, std::string_view text, const GUIStyle& s, Color color) {
    // Returning here leaves the remembered size and bounds untouched, so the item reports no text.
    if (text.empty() || color.a <= 0) return;
    // Text is fitted and aligned within the content area, while Layout below also gets the full
    // normalized rect.
    Rect area = ContentArea(Normalized(r), s);
    const int size = FittedSize(text, s, area);
    Vector2 m = font_.Measure(text, size, s.wordWrap ? area.width : 0.0f);
    lastFontSize_ = size;
    lastTextBounds_ = Anchor(area, m.x, m.y, s.alignment);
    glyphs_.clear();
    const FontAtlas* atlas = font_.Layout(text, size, area, s.alignment, s.wordWrap, Normalized(r), glyphs_);
    if (!atlas) return;
    // Quads keep a pointer to the atlas texture, so the atlas has to outlive the use of the draw
    // list.
    for (auto& g : glyphs_) Quad(g.box, g.u0, g.v0, g.u1, g.v1, &atlas->texture, color);
}

void GuiContext::Content(const Rect& r, std::string_view text, const Texture* image, const GUIStyle& s,
                         const GUIStyleState& state) {
    Color content = GUI::color * GUI::contentColor;
    if (image && image->width > 0 && image->height > 0) {
        Rect area = ContentArea(Normalized(r), s);
        float k = std::min(area.width / image->width, area.height / image->height);
        // Padding larger than the rect leaves a negative area and so a negative k; nothing is
        // drawn then.
        if (k > 0) Quad(Anchor(area, image->width * k, image->height * k, s.alignment), 0, 0, 1, 1, image, content);
    }
    // The style's icon and caption fill in when the caller gave neither text nor image. The
    // caption is drawn after the icon and so over it.
    if (text.empty() && !image) {
        if (const Texture* icon = Resolve(s.icon); icon && icon->width > 0 && icon->height > 0) {
            Rect area = ContentArea(Normalized(r), s);
            float k = std::min(area.width / icon->width, area.height / icon->height) * s.iconScale;
            if (k > 0)
                Quad(Anchor(area, icon->width * k, icon->height * k, TextAnchor::MiddleCenter), 0, 0, 1, 1, icon,
                     state.textColor * content);
        }
        text = s.caption;
    }
    Text(r, text, s, state.textColor * content);
}

// Draws buttons, labels and boxes. The pointer checks come first because their outcome selects the
// style state to draw.
bool GuiContext::Button(GuiWidget widget, const Rect& r, std::string_view text, const Texture* image,
                        const GUIStyle& s, bool interactive) {
    bool clicked = false, active = false, hover = false;
    if (interactive) {
        // Taken before the push, so it is this widget's own index in hits_, comparable with the
        // indices noted at the press.
        const size_t order = hits_.size();
        // Added whether or not a pointer is near: the next pass needs it to decide what a new
        // press hits.
        hits_.push_back({r, GUI::depth});
        for (auto& p : pointers_) {
            bool inside = r.Contains(p.position);
            // Both ends of a click must lie inside. Dragging off the button releases its active
            // look, and coming back while held restores it.
            if (PressOwned(p, r) && inside) {
                active |= p.held;
                // Only a button that lay under the press clicks (known by its rect, or by its place in
                // the pass while it slides): one the click itself brings up under the pointer in the same
                // pass does not.
                clicked |= p.released && WasUnderPress(p, r, order);
            }
            // Hover is for the mouse alone and for when its button is up, so a drag from elsewhere
            // does not light up buttons it crosses.
            if (p.id == -1 && inside && !p.held) hover = true;
        }
    }
    const GUIStyleState& state = active ? s.active : hover ? s.hover : s.normal;
    Background(r, s, state);
    Content(r, text, image, s, state);
    GuiDrawItem& item = AddItem(widget, r, &s);
    // Records the caption when that is what Content drew, so the item matches the screen.
    item.text.assign(text.empty() && !image ? std::string_view(s.caption) : text);
    item.texture = image;
    item.hover = hover || active;
    item.active = active;
    item.clicked = clicked;
    return clicked;
}

void GuiContext::DrawTexture(const Rect& r, const Texture* image, ScaleMode mode, bool alphaBlend) {
    // Added before the image check, so a call with a null image still shows up in the items
    // although it draws nothing.
    GuiDrawItem& item = AddItem(GuiWidget::Texture, r, nullptr);
    item.texture = image;
    item.flipX = r.width < 0;
    item.flipY = r.height < 0;
    if (!image || image->width <= 0 || image->height <= 0) return;

    Rect n = Normalized(r);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float aspect = static_cast<float>(image->width) / static_cast<float>(image->height);
    if (mode != ScaleMode::StretchToFill && n.width > 0 && n.height > 0) {
        float rectAspect = n.width / n.height;
        if (mode == ScaleMode::ScaleToFit) {
            // Image aspect 2 in a 100x100 rect: the rect's aspect 1 is smaller, so the width is
            // kept and the height becomes 100 / 2 = 50.
            float w = rectAspect > aspect ? n.height * aspect : n.width;
            float h = rectAspect > aspect ? n.height : n.width / aspect;
            n = Anchor(n, w, h, TextAnchor::MiddleCenter);
        } else if (rectAspect > aspect) {
            float k = aspect / rectAspect;  // share of the image's height that shows
            v0 = (1 - k) * 0.5f;
            v1 = 1 - v0;
        } else {
            // The same image cropped: k = 1 / 2, so u runs from 0.25 to 0.75 and the middle half
            // fills the rect.
            float k = rectAspect / aspect;
            u0 = (1 - k) * 0.5f;
            u1 = 1 - u0;
        }
    }
    // The rect was normalized, so mirroring is done by swapping texture coordinates, after any
    // cropping.
    if (item.flipX) std::swap(u0, u1);
    if (item.flipY) std::swap(v0, v1);
    Quad(n, u0, v0, u1, v1, image, GUI::color, alphaBlend);
}

float GuiContext::VerticalSlider(const Rect& r, float value, float top, float bottom, const GUIStyle& slider,
                                 const GUIStyle& thumb) {
    Rect n = Normalized(r);
    // Without a fixed height the thumb is as tall as the shorter side of the slider, and below it
    // is limited to the slider's height so travel cannot go negative.
    float thumbH = thumb.fixedHeight > 0 ? thumb.fixedHeight : std::min(n.width, n.height);
    thumbH = std::min(thumbH, n.height);
    float thumbW = thumb.fixedWidth > 0 ? thumb.fixedWidth : n.width;
    float travel = n.height - thumbH;

    // top may be larger than bottom, but std::clamp needs its limits in order.
    float lo = std::min(top, bottom), hi = std::max(top, bottom);
    float result = std::clamp(value, lo, hi);
    bool active = false;
    hits_.push_back({r, GUI::depth});
    for (auto& p : pointers_) {
        // Unlike a button there is no test that the pointer is still inside, so a drag continues
        // beyond the edges. The release pass counts too, so the last position is kept.
        if (!PressOwned(p, r) || !(p.held || p.released)) continue;
        // Half the thumb is subtracted to centre it on the pointer. Height 200 with a thumb of 20
        // leaves travel 180; a pointer 100 below the top gives t = 90 / 180 = 0.5.
        float t = travel > 0 ? std::clamp((p.position.y - n.y - thumbH * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
        result = top + (bottom - top) * t;
        active = p.held;
    }
    // The thumb is placed from the resulting value, so it is right with or without a drag. Equal
    // ends put it at the top instead of dividing by zero.
    float t = bottom != top ? (result - top) / (bottom - top) : 0.0f;
    Rect thumbRect{n.x + (n.width - thumbW) * 0.5f, n.y + t * travel, thumbW, thumbH};

    Background(n, slider, slider.normal);
    Background(thumbRect, thumb, active ? thumb.active : thumb.normal);
    GuiDrawItem& item = AddItem(GuiWidget::VerticalSlider, r, &slider);
    item.value = result;
    item.thumb = thumbRect;
    item.active = active;
    return result;
}

// The text lives with the caller: edits start from the string passed in, so the result must be
// passed back in the next frame or the typing is lost.
std::string GuiContext::TextArea(const Rect& r, std::string_view text, const GUIStyle& s) {
    hits_.push_back({r, GUI::depth});
    bool hover = false;
    for (auto& p : pointers_) {
        if (p.pressed && PressOwned(p, r)) {
            hasFocus_ = true;
            focusRect_ = r;
            focusClaimed_ = true;
        }
        if (p.id == -1 && r.Contains(p.position)) hover = true;
    }
    // Focus is remembered by rect, so a text area whose rect changes stops matching and needs
    // another click.
    bool focused = hasFocus_ && focusRect_ == r;
    std::string result(text);
    if (focused) {
        // The predicate edits the text as it goes and returns true for events it used. Others,
        // such as keys without a printable character, stay for KeyDown and later widgets.
        std::erase_if(keyEvents_, [&](const KeyEvent& e) {
            if (e.key == Key::Backspace) {
                PopCodePoint(result);
            } else if (e.key == Key::Return) {
                // Codes below 32 and 127 are control characters and are not inserted. Values from
                // 128 to 255 are taken as code points and become two UTF-8 bytes.
                result += '\n';
            } else if (static_cast<unsigned char>(e.character) >= 32 && e.character != 127) {
                AppendUtf8(result, static_cast<unsigned char>(e.character));
            } else {
                return false;
            }
            return true;
        });
    }
    const GUIStyleState& state = focused ? s.focused : hover ? s.hover : s.normal;
    Background(r, s, state);
    Text(r, result, s, state.textColor * GUI::color * GUI::contentColor);
    GuiDrawItem& item = AddItem(GuiWidget::TextArea, r, &s);
    item.text = result;
    item.focused = focused;
    item.hover = hover;
    return result;
}

void GuiContext::RotateAroundPivot(float angle, Vector2 pivot) {
    // With y down, a positive angle turns clockwise: 90 degrees about (10, 0) gives tx = 10 and ty
    // = -10, so (20, 0) lands on (10, 10), below the pivot.
    float rad = angle * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Translate the pivot to the origin, rotate, translate back.
    GuiMatrix rot{cs, sn, -sn, cs, pivot.x - cs * pivot.x + sn * pivot.y, pivot.y - sn * pivot.x - cs * pivot.y};
    // The new rotation goes on the left and acts after what is already set, so its pivot is in
    // final screen coordinates.
    GUI::matrix = rot * GUI::matrix;
}

Vector2 GuiContext::CalcSize(std::string_view text, const GUIStyle& s, float width) {
    // Padding comes off the wrap width and is added back to the result, so the size returned is
    // that of the whole widget. It uses the style's own font size, without the shrinking done when
    // drawing.
    float wrap = s.wordWrap && width > 0 ? width - static_cast<float>(s.padding.horizontal()) : 0.0f;
    Vector2 size = font_.Measure(text, s.fontSize > 0 ? s.fontSize : kDefaultFontSize, wrap);
    return {size.x + s.padding.horizontal(), size.y + s.padding.vertical()};
}

}  // namespace tg
