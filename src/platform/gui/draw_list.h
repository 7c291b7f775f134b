#pragma once
// What one GUI pass drew, in two forms: the widget list that tests read (widget, rect, style, text,
// texture, colour, rotation) and the quads the renderer draws (the GUI's backgrounds, 9-slices, textures
// and glyphs, already rotated). GUI coordinates: pixels, origin top-left, y down.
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
    std::string text;
    const Texture* texture = nullptr;
    Color color = Color::white(); // GUI colour tint in effect
    float rotation = 0.0f;        // degrees, about `pivot`
    Vector2 pivot;
    int depth = 0;
    bool flipX = false, flipY = false;  // DrawTexture with a negative width or height
    bool hover = false, active = false;
};

struct GuiQuad {
    const Texture* texture = nullptr;  // nullptr: plain colour
    Vector2 corners[4];                // top-left, top-right, bottom-right, bottom-left, screen pixels
    Vector2 uv[4];                     // 0..1, v = 0 at the top row
    Color color = Color::white();
    int depth = 0;                     // lower depth draws on top
};

struct GuiDrawList {
    std::vector<GuiDrawItem> items;
    std::vector<GuiQuad> quads;
    void Clear() {
        items.clear();
        quads.clear();
    }
};

}  // namespace tg
