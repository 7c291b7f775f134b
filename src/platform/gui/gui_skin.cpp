/*
 * Builds the built-in look, finds styles by index or name, and scales a skin's sizes to the screen
 * height. Scaling works from a second set of sizes held in each style: KeepDesignSizes copies the
 * current sizes there, and FitToScreen later multiplies them by screen height / design height and
 * writes the results to the live fields. KeepDesignSizes therefore has to run before the first
 * fit, or padding and fixed sizes would be scaled from zero. The skin made by Default is given no
 * design height, so fitting leaves it as it is.
 */
#include "platform/gui/gui_skin.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

// Ignores case, so "textArea" finds the style named "textarea". The lengths are compared first
// because std::equal reads as many characters of `b` as `a` has; the casts keep a negative char
// away from tolower, where it would be undefined.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

GUIStyleState Fill(Color background, Color text) {
    GUIStyleState s;
    s.background = background;
    s.textColor = text;
    return s;
}

GUIStyle Plain(const char* name, Color bg, Color hover, Color active, Color text, TextAnchor align) {
    GUIStyle s;
    s.name = name;
    s.normal = Fill(bg, text);
    s.hover = Fill(hover, text);
    s.active = Fill(active, text);
    s.focused = Fill(hover, text);
    s.alignment = align;
    s.padding = {4, 4, 3, 3};
    return s;
}

}  // namespace

GUIStyle& GUISkin::Custom(int i) {
    if (i >= 0 && static_cast<size_t>(i) < customStyles.size()) return customStyles[static_cast<size_t>(i)];
    // One object serves every bad index and is blanked on each such call, so changes made through
    // an earlier result are lost.
    static GUIStyle empty;
    static std::vector<std::pair<const GUISkin*, int>> reported;
    auto key = std::make_pair(static_cast<const GUISkin*>(this), i);
    if (std::find(reported.begin(), reported.end(), key) == reported.end()) {
        reported.push_back(key);
        Log("GUI skin '" + name + "' has no custom style " + std::to_string(i) + " (it has " +
            std::to_string(customStyles.size()) + ")");
    }
    empty = GUIStyle{};
    empty.customIndex = i;
    return empty;
}

// The defaults are searched first, so a custom style named "Button" is hidden by the default one;
// among custom styles of the same name the first wins. A pointer to a custom style is valid only
// until customStyles reallocates.
GUIStyle* GUISkin::FindStyle(const std::string& n) {
    GUIStyle* defaults[] = {&box, &button, &label, &textArea, &textField, &toggle, &window,
                            &horizontalSlider, &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb};
    for (GUIStyle* s : defaults)
        if (SameName(s->name, n)) return s;
    for (GUIStyle& s : customStyles)
        if (SameName(s.name, n)) return &s;
    return nullptr;
}

void GUISkin::KeepDesignSizes() {
    ForEachStyle([](GUIStyle& s) {
        s.designFontSize = s.fontSize;
        s.designPadding = s.padding;
        s.designFixedWidth = s.fixedWidth;
        s.designFixedHeight = s.fixedHeight;
    });
}

float DesignScale(int screenHeight, float designHeight) {
    return designHeight > 0.0f && screenHeight > 0 ? static_cast<float>(screenHeight) / designHeight : 1.0f;
}

void GUISkin::FitToScreen(int screenHeight) {
    if (designHeight <= 0 || screenHeight <= 0 || screenHeight == fittedHeight) return;
    fittedHeight = screenHeight;
    const float k = DesignScale(screenHeight, designHeight);
    auto scaled = [k](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * k)); };
    ForEachStyle([&](GUIStyle& s) {
        // Scaling starts from the design sizes, so rounding does not add up over several resizes.
        // With design height 720 on a 1080 screen k is 1.5: font size 16 becomes 24, and padding 3
        // becomes 4.5, rounded to 5. Font size 0 stays 0, since it selects the GUI's default size.
        if (s.designFontSize > 0) s.fontSize = std::max(4, scaled(s.designFontSize));
        const RectOffset& p = s.designPadding;
        s.padding = {scaled(p.left), scaled(p.right), scaled(p.top), scaled(p.bottom)};
        s.fixedWidth = s.designFixedWidth * k;
        s.fixedHeight = s.designFixedHeight * k;
        s.borderScale = k;
    });
}

void GUISkin::IndexCustomStyles() {
    for (size_t i = 0; i < customStyles.size(); ++i) customStyles[i].customIndex = static_cast<int>(i);
}

GUISkin& GUISkin::Default() {
    static GUISkin skin = [] {
        const Color white = Color::white();
        GUISkin s;
        s.name = "default";
        s.box = Plain("box", {0, 0, 0, 0.6f}, {0, 0, 0, 0.6f}, {0, 0, 0, 0.6f}, white, TextAnchor::UpperCenter);
        s.button = Plain("button", {0.25f, 0.25f, 0.25f, 0.9f}, {0.35f, 0.35f, 0.35f, 0.9f},
                         {0.15f, 0.15f, 0.15f, 0.9f}, white, TextAnchor::MiddleCenter);
        s.label = Plain("label", Color::clear(), Color::clear(), Color::clear(), white, TextAnchor::UpperLeft);
        s.label.wordWrap = true;
        s.textArea = Plain("textarea", {0.1f, 0.1f, 0.1f, 0.9f}, {0.12f, 0.12f, 0.12f, 0.9f},
                           {0.1f, 0.1f, 0.1f, 0.9f}, white, TextAnchor::UpperLeft);
        s.textArea.wordWrap = true;
        s.textField = s.textArea;
        s.textField.name = "textfield";
        s.textField.wordWrap = false;
        s.toggle = s.button;
        s.toggle.name = "toggle";
        s.window = s.box;
        s.window.name = "window";
        s.horizontalSlider = Plain("horizontalslider", {0.2f, 0.2f, 0.2f, 0.9f}, {0.2f, 0.2f, 0.2f, 0.9f},
                                   {0.2f, 0.2f, 0.2f, 0.9f}, white, TextAnchor::MiddleCenter);
        s.horizontalSliderThumb = Plain("horizontalsliderthumb", {0.7f, 0.7f, 0.7f, 1}, {0.8f, 0.8f, 0.8f, 1},
                                        {0.9f, 0.9f, 0.9f, 1}, white, TextAnchor::MiddleCenter);
        s.horizontalSliderThumb.fixedWidth = 12;
        s.verticalSlider = s.horizontalSlider;
        s.verticalSlider.name = "verticalslider";
        s.verticalSliderThumb = s.horizontalSliderThumb;
        s.verticalSliderThumb.name = "verticalsliderthumb";
        // The copied thumb carries a fixed width of 12; a vertical slider's thumb needs its fixed
        // size along the height instead.
        s.verticalSliderThumb.fixedWidth = 0;
        s.verticalSliderThumb.fixedHeight = 12;
        return s;
    }();
    return skin;
}

}  // namespace tg
