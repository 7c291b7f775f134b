#pragma once
// What one GUI pass drew, in two forms: the widget list that tests read (widget, rect, style, text, texture,
// colour, rotation) and the quads the renderer draws (the GUI's backgrounds, 9-slices, textures and glyphs,
// already rotated). The GUI module fills it and the renderer draws it, so it sits below both. GUI coordinates: pixels, origin top-left, y down.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tg {

struct Texture;

enum class GuiWidget { Button, Label, Box, Texture, VerticalSlider, TextArea };

struct GuiDrawItem {
    GuiWidget widget = GuiWidget::Box;
    Rect rect;                    // as passed by the caller (before rotation)
    int styleIndex = -1;          // custom style index of the skin; -1 for a default style
    std::string styleName;        // "button", "label", "box", "textarea", "verticalslider", or "custom"
    std::string skinName;         // the name of the skin in effect (GUI::skin), "default" for the built-in one
    std::string text;
    int fontSize = 0;             // pixels the text was drawn at (shrunk to fit its box), 0 without text
    Rect textBounds;              // where the text block was placed
    const Texture* texture = nullptr;
    Color color = Color::white(); // GUI colour tint in effect
    float rotation = 0.0f;        // degrees, about `pivot`
    Vector2 pivot;
    int depth = 0;
    bool flipX = false, flipY = false;  // DrawTexture with a negative width or height
    bool hover = false, active = false;
    bool clicked = false;         // Button: returned true in this pass
    bool focused = false;         // TextArea holding the keyboard
    float value = 0.0f;           // VerticalSlider: the value returned
    Rect thumb;                   // VerticalSlider: where the thumb was drawn (before rotation)
};

struct GuiQuad {
    const Texture* texture = nullptr;  // nullptr: plain colour
    Vector2 corners[4];                // top-left, top-right, bottom-right, bottom-left, screen pixels
    Vector2 uv[4];                     // 0..1, v = 0 at the top row
    Color color = Color::white();
    int depth = 0;                     // lower depth draws on top
    bool alphaBlend = true;            // false: drawn opaque (DrawTexture with alphaBlend off)
};

// Items are in call order; quads are in draw order (sorted by depth, highest first, call order within a
// depth), so the renderer draws them as listed (back to front) with no sorting of its own.
struct GuiDrawList {
    std::vector<GuiDrawItem> items;
    std::vector<GuiQuad> quads;
    void Clear() {
        items.clear();
        quads.clear();
    }
};

}  // namespace tg
