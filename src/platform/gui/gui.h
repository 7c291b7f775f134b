#pragma once
// The immediate-mode GUI as game code uses it. Every call below is for the GUI pass only (a component's
// OnGUI, or an engine system's GUI hooks); outside a pass widgets draw nothing and report no clicks (one
// log line the first time).
//
// Coordinates are GUI pixels: origin at the top-left of the screen, y down; the screen is the window's
// drawable size. Widgets are drawn in call order; GUI::depth orders across components (lower on top).
// The state below (skin, colours, depth, matrix) is reset before each component's OnGUI and otherwise
// carries over from call to call, so a component sets what it needs before drawing.
//
//     void GamePlay::OnGUI() {
//         GUI::skin = guiSkin.get();
//         GUI::depth = 0;
//         if (GUI::Button(Rect(0.2f * W, 0.35f * H, 0.35f * W, 0.1f * H), "", 4)) Resume();
//     }
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gui_draw_list.h"
#include "platform/gui/gui_skin.h"
#include "platform/input/input.h"

namespace tg {

struct Texture;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// A 2D affine transform of GUI space: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct GuiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    GuiMatrix operator*(const GuiMatrix& o) const;  // this after o
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

namespace GUI {

// --- state of the pass (reset at the start of each pass) ----------------------------------------------
inline GUISkin* skin = nullptr;               // nullptr: the built-in default skin; not owned
inline Color color = Color::white();           // tints everything drawn
inline Color backgroundColor = Color::white(); // tints backgrounds (times `color`)
inline Color contentColor = Color::white();    // tints text and content textures (times `color`)
inline int depth = 0;                          // lower draws on top; recorded at each draw call
inline GuiMatrix matrix;                       // applied to everything drawn; save a copy to restore it

// Rotates what is drawn after it by `angle` degrees (clockwise on screen) about `pivot` (GUI pixels).
// Input hit tests stay in untransformed rects.
void RotateAroundPivot(float angle, Vector2 pivot);

// --- widgets --------------------------------------------------------------------------------------------
// A style argument may be a style of any skin, or an index into the current skin's custom styles.
// Without one, the current skin's default style for the widget is used.

// True in the pass in which a pointer (mouse or touch) press that began inside is released inside.
bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
bool Button(const Rect& r, std::string_view text, int customStyle);
bool Button(const Rect& r, std::string_view text);
bool Button(const Rect& r, const Texture* image, const GUIStyle& style);
bool Button(const Rect& r, const Texture* image, int customStyle);
bool Button(const Rect& r, const Texture* image);

void Label(const Rect& r, std::string_view text, const GUIStyle& style);
void Label(const Rect& r, std::string_view text, int customStyle);
void Label(const Rect& r, std::string_view text);
void Label(const Rect& r, const Texture* image, const GUIStyle& style);
void Label(const Rect& r, const Texture* image, int customStyle);
void Label(const Rect& r, const Texture* image);

void Box(const Rect& r, std::string_view text, const GUIStyle& style);
void Box(const Rect& r, std::string_view text, int customStyle);
void Box(const Rect& r, std::string_view text);

// Draws `image` in `r`. A negative width or height mirrors the picture: the image's left column is drawn
// at x and its right column at x + width (so with width < 0 it covers [x + width, x], mirrored); likewise
// its top row at y and its bottom row at y + height. A null image draws nothing. With alphaBlend false the
// picture is drawn opaque.
void DrawTexture(const Rect& r, const Texture* image, ScaleMode mode = ScaleMode::StretchToFill,
                 bool alphaBlend = true);

// A vertical slider: `top` is the value with the thumb at the top, `bottom` at the bottom (either may be
// the larger). Returns the new value: while a pointer that pressed inside the slider is held, the value
// follows it; otherwise `value` clamped to the range.
float VerticalSlider(const Rect& r, float value, float top, float bottom, const GUIStyle& slider,
                     const GUIStyle& thumb);
float VerticalSlider(const Rect& r, float value, float top, float bottom);

// A multi-line text box. A click inside gives it the keyboard; while it has it, typed characters of this
// frame's key events are appended, Backspace removes the last character and Return adds a line break
// (those events are used up). Returns the edited text.
std::string TextArea(const Rect& r, std::string_view text, const GUIStyle& style);
std::string TextArea(const Rect& r, std::string_view text);

// --- input of the pass ------------------------------------------------------------------------------
// Key-down events of this frame, in order, not yet used by a widget. They are consumed by the pass: after
// it, InputState::keyEvents is empty for the rest of the frame.
const std::vector<KeyEvent>& KeyDownEvents();
// Whether `key` went down this frame and is still unused; UseKey removes it from the events.
bool KeyDown(Key key);
void UseKey(Key key);

// Size `text` takes in `style` (pixels; no wrap unless the style wraps and width > 0).
Vector2 CalcSize(std::string_view text, const GUIStyle& style, float width = 0.0f);

}  // namespace GUI
}  // namespace tg
