#pragma once
// The GUI's working state for one engine (platform-internal): pointers read at the start of a pass, the
// keyboard focus, the font and the draw list being filled. GuiSystem owns one and makes it current for
// the length of each pass; the GUI:: functions reach it through Current().
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gui_draw_list.h"
#include "platform/gui/font.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace tg {

class Engine;

// A mouse or a finger, as the GUI sees it.
struct GuiPointer {
    int id = 0;              // -1: the mouse, else the finger id
    Vector2 position;        // GUI pixels
    Vector2 pressPosition;   // where the current or last press began
    int pressDepth = 0;      // the topmost interactive depth under the press in the pass before it
    bool held = false;       // down now
    bool pressed = false;    // went down this frame
    bool released = false;   // went up this frame (a cancelled touch is not released, only dropped)
    bool pressKnown = false; // the press was seen (a touch first seen moving has no press)
    // The interactive widgets under the press in the pass before it: their rects and call positions.
    std::vector<Rect> pressRects;
    std::vector<size_t> pressOrder;
    bool seen = false;       // present in this frame's input
};

class GuiContext {
public:
    explicit GuiContext(Engine* engine, std::string fontPath = Font::DefaultPath());

    static GuiContext* Current();

    // Starts a pass: reads pointers and key events, resets the GUI:: state and the draw list.
    void Begin(const InputState& input, int screenWidth, int screenHeight);
    // Puts skin, colours, depth and matrix back to their defaults (each component's OnGUI starts afresh).
    void ResetState();
    // Finishes the pass: orders quads by depth.
    void End();

    GuiDrawList& drawList() { return list_; }
    Font& font() { return font_; }
    const std::vector<GuiPointer>& pointers() const { return pointers_; }

    // --- widgets (see gui.h) ---
    bool Button(GuiWidget widget, const Rect& r, std::string_view text, const Texture* image, const GUIStyle& s,
                bool interactive);
    void DrawTexture(const Rect& r, const Texture* image, ScaleMode mode, bool alphaBlend);
    float VerticalSlider(const Rect& r, float value, float top, float bottom, const GUIStyle& slider,
                         const GUIStyle& thumb);
    std::string TextArea(const Rect& r, std::string_view text, const GUIStyle& s);
    void RotateAroundPivot(float angle, Vector2 pivot);

    std::vector<KeyEvent>& keyEvents() { return keyEvents_; }
    Vector2 CalcSize(std::string_view text, const GUIStyle& s, float width);

private:
    struct HitRect {
        Rect rect;
        int depth;
    };

    GuiDrawItem& AddItem(GuiWidget widget, const Rect& r, const GUIStyle* s);
    // Whether a pointer press began inside `r`, and no widget of a lower depth was under it.
    static bool WasUnderPress(const GuiPointer& p, const Rect& r, size_t order);
    bool PressOwned(const GuiPointer& p, const Rect& r) const;
    void Background(const Rect& r, const GUIStyle& s, const GUIStyleState& state);
    void Content(const Rect& r, std::string_view text, const Texture* image, const GUIStyle& s,
                 const GUIStyleState& state);
    void Text(const Rect& r, std::string_view text, const GUIStyle& s, Color color);
    // The style's font size, or the largest smaller one at which `text` fits `area` (never overflowing
    // its box on a narrow or small screen).
    int FittedSize(std::string_view text, const GUIStyle& s, const Rect& area);
    float LongestWord(std::string_view text, int px);
    void Quad(const Rect& r, float u0, float v0, float u1, float v1, const Texture* t, Color c,
              bool alphaBlend = true);
    const Texture* Resolve(const GUIStyleState& state);

    Engine* engine_;
    Font font_;
    GuiDrawList list_;
    void SortByDepth();
    std::vector<GuiQuad> sorted_;  // kept for SortByDepth
    std::vector<int> depths_;
    std::vector<GuiPointer> pointers_;
    std::vector<HitRect> hits_, prevHits_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<PlacedGlyph> glyphs_;
    int screenHeight_ = 0;
    // What the last text drawn used, recorded on the widget's draw item.
    int lastFontSize_ = 0;
    Rect lastTextBounds_;

    // Keyboard focus: the rect of the text area that holds it.
    bool hasFocus_ = false;
    Rect focusRect_;
    bool pressThisPass_ = false, focusClaimed_ = false;
};

namespace gui_detail {
// Sets the context the GUI:: functions draw into (nullptr: outside a pass).
void SetCurrent(GuiContext* ctx);
}  // namespace gui_detail

}  // namespace tg
