/*
 * Forwards the free functions game code calls to the GuiContext of the running pass, which does
 * the drawing and input work. Overloads without a style pick one from the current skin and call
 * the overload that takes a style, so those few functions are where the context is reached. With
 * no current context each call falls back to a neutral result: no click, the value or text handed
 * in, no key events, a zero size.
 */
#include "platform/gui/gui.h"

#include "platform/core/log.h"
#include "platform/gui/gui_context.h"

namespace tg::GUI {
namespace {

// The context of the pass, or nullptr (with one log line per process) outside a pass.
GuiContext* Ctx() {
    GuiContext* c = GuiContext::Current();
    static bool reported = false;
    if (!c && !reported) {
        reported = true;
        Log("GUI call outside the GUI pass: nothing is drawn");
    }
    return c;
}

// Looked up again at each call, so assigning GUI::skin between two widgets affects the second one.
// The reference is for immediate use, as the skin is not owned here.
GUISkin& Skin() { return skin ? *skin : GUISkin::Default(); }

bool ButtonImpl(GuiWidget w, const Rect& r, std::string_view text, const Texture* image, const GUIStyle& s) {
    GuiContext* c = Ctx();
    // Labels and boxes share the button path but pass false for interactive, so they take no
    // pointer input and do not cover widgets beneath them in hit tests.
    return c && c->Button(w, r, text, image, s, w == GuiWidget::Button);
}

}  // namespace

void RotateAroundPivot(float angle, Vector2 pivot) {
    if (GuiContext* c = Ctx()) c->RotateAroundPivot(angle, pivot);
}

bool Button(const Rect& r, std::string_view text, const GUIStyle& style) {
    return ButtonImpl(GuiWidget::Button, r, text, nullptr, style);
}
// The index is resolved against the skin that is current now, so the same number can mean another
// style after GUI::skin changes.
bool Button(const Rect& r, std::string_view text, int i) { return Button(r, text, Skin().Custom(i)); }
bool Button(const Rect& r, std::string_view text) { return Button(r, text, Skin().button); }
bool Button(const Rect& r, const Texture* image, const GUIStyle& style) {
    return ButtonImpl(GuiWidget::Button, r, {}, image, style);
}
bool Button(const Rect& r, const Texture* image, int i) { return Button(r, image, Skin().Custom(i)); }
bool Button(const Rect& r, const Texture* image) { return Button(r, image, Skin().button); }

void Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    // The result is dropped: with a non-interactive widget it is false anyway.
    ButtonImpl(GuiWidget::Label, r, text, nullptr, style);
}
void Label(const Rect& r, std::string_view text, int i) { Label(r, text, Skin().Custom(i)); }
void Label(const Rect& r, std::string_view text) { Label(r, text, Skin().label); }
void Label(const Rect& r, const Texture* image, const GUIStyle& style) {
    ButtonImpl(GuiWidget::Label, r, {}, image, style);
}
void Label(const Rect& r, const Texture* image, int i) { Label(r, image, Skin().Custom(i)); }
void Label(const Rect& r, const Texture* image) { Label(r, image, Skin().label); }

void Box(const Rect& r, std::string_view text, const GUIStyle& style) {
    ButtonImpl(GuiWidget::Box, r, text, nullptr, style);
}
void Box(const Rect& r, std::string_view text, int i) { Box(r, text, Skin().Custom(i)); }
void Box(const Rect& r, std::string_view text) { Box(r, text, Skin().box); }

void DrawTexture(const Rect& r, const Texture* image, ScaleMode mode, bool alphaBlend) {
    if (GuiContext* c = Ctx()) c->DrawTexture(r, image, mode, alphaBlend);
}

float VerticalSlider(const Rect& r, float value, float top, float bottom, const GUIStyle& slider,
                     const GUIStyle& thumb) {
    GuiContext* c = Ctx();
    // Outside a pass the value comes back unclamped, so a caller that stores the result loses
    // nothing.
    return c ? c->VerticalSlider(r, value, top, bottom, slider, thumb) : value;
}
float VerticalSlider(const Rect& r, float value, float top, float bottom) {
    return VerticalSlider(r, value, top, bottom, Skin().verticalSlider, Skin().verticalSliderThumb);
}

std::string TextArea(const Rect& r, std::string_view text, const GUIStyle& style) {
    GuiContext* c = Ctx();
    // Returning a copy of the input keeps the usual text = TextArea(r, text) pattern from erasing
    // the text outside a pass.
    return c ? c->TextArea(r, text, style) : std::string(text);
}
std::string TextArea(const Rect& r, std::string_view text) { return TextArea(r, text, Skin().textArea); }

const std::vector<KeyEvent>& KeyDownEvents() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<KeyEvent> none;
    GuiContext* c = Ctx();
    return c ? c->keyEvents() : none;
}

bool KeyDown(Key key) {
    // Sees what is left at this moment: a focused TextArea drawn earlier in the pass may already
    // have taken the event.
    for (auto& e : KeyDownEvents())
        if (e.key == key) return true;
    return false;
}

void UseKey(Key key) {
    // Removes each queued event of the key, so two presses in one frame both go. This edits the
    // vector KeyDownEvents() refers to, so do not call it while looping over that.
    if (GuiContext* c = Ctx()) std::erase_if(c->keyEvents(), [key](const KeyEvent& e) { return e.key == key; });
}

Vector2 CalcSize(std::string_view text, const GUIStyle& style, float width) {
    GuiContext* c = Ctx();
    return c ? c->CalcSize(text, style, width) : Vector2{};
}

}  // namespace tg::GUI
