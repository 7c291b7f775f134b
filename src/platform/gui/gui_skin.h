#pragma once
// GUI skins and styles. A skin is an asset (kind "skin", JSON under content/skins) holding the default
// styles every widget falls back on and an indexed list of custom styles that game code addresses by index.
// Game components hold a skin as a field: `Asset<GUISkin> guiSkin;` and make it current in their GUI pass
// with `GUI::skin = guiSkin.get();`. Styles may be changed from game code at any time (font sizes, fixed
// sizes); changes last as long as the skin asset (it is shared by every holder).
// Units: pixels (GUI space, origin top-left, y down), colours 0..1.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tg {

struct Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// Edge sizes in pixels (9-slice borders, padding).
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    Rect Remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
};

// How one state of a widget looks. A texture wins over the colour; with neither, no background is drawn.
struct GUIStyleState {
    Color background = Color::clear();     // plain fill when there is no texture
    // Drawn stretched, or 9-sliced by the style's border. Filled on first draw from the source below, so
    // it may change while the style is passed as const.
    mutable std::shared_ptr<Texture> texture;
    Color textColor = Color::black();
    // Where the texture comes from when it is loaded on first use: a path under the content folder, or an
    // inline recipe (JSON text). Set by the skin loader; game code may set `texture` directly instead.
    std::string texturePath;
    std::string textureRecipe;
    mutable bool textureResolved = false;  // the GUI has tried to load it (errors are logged once)
};

struct GUIStyle {
    std::string name;
    GUIStyleState normal, hover, active, focused;
    RectOffset border;   // 9-slice edges of the background texture, texture pixels drawn 1:1
    RectOffset padding;  // content area inside the rect
    // The content area as fractions of the rect (x, y, width, height), for a picture that fills only part
    // of a wide rect at any screen shape; used instead of the padding when its size is not zero.
    Rect contentArea{0, 0, 0, 0};
    int fontSize = 0;    // pixels; 0: the GUI's default size (16)
    TextAnchor alignment = TextAnchor::UpperLeft;
    float fixedWidth = 0, fixedHeight = 0;  // 0: none; used for slider thumbs (widgets get explicit rects)
    bool wordWrap = false;
    // A background without a 9-slice border drawn at its own shape, as large as fits and centred in the
    // rect, instead of stretched over it (a ring stays round on any screen shape).
    bool keepShape = false;
    // Words the style's picture would show (our art is generated): drawn when the widget has no text and
    // no texture content.
    std::string caption;
    // A symbol the style's picture would show (a lock, an arrow): drawn under the caption, fitted into the
    // padded rect at `iconScale` of its size, centred, tinted by the state's text colour, when the widget
    // has no text and no picture of its own. Only its texture fields are used.
    GUIStyleState icon;
    float iconScale = 1.0f;
    // Position in the owning skin's custom styles, -1 for a default style. Kept by copies, so a copied
    // custom style still reports its index in the draw list.
    int customIndex = -1;
    // Screen pixels per texture pixel of the 9-slice border (a skin fitted to the screen sets it).
    float borderScale = 1.0f;
    // The font size and padding as the skin file wrote them, for a screen `designHeight` high.
    int designFontSize = 0;
    RectOffset designPadding;
    float designFixedWidth = 0, designFixedHeight = 0;
};

// How much a GUI laid out for a screen `designHeight` pixels high grows on one `screenHeight` high: their
// ratio, or 1 without a design height (0 or less: sizes are screen pixels as written) or before the screen
// has a height. Skins, and components with a designHeight field of their own, size with it.
float DesignScale(int screenHeight, float designHeight);

struct GUISkin {
    std::string name;
    GUIStyle box, button, label, textArea, textField, toggle, window;
    GUIStyle horizontalSlider, horizontalSliderThumb, verticalSlider, verticalSliderThumb;
    std::vector<GUIStyle> customStyles;
    // The screen height the file's sizes are meant for (0: sizes are screen pixels as written). A skin
    // with one follows the screen: fonts, padding and border corners scale by screen height / designHeight,
    // so text keeps its share of the screen on a phone and on a large monitor alike.
    float designHeight = 0;
    int fittedHeight = 0;  // the screen height the sizes were last fitted to

    // Scales every style's font size, padding, fixed sizes and border from the design height to `screenHeight`. Only
    // when the height changed since the last fit, so a size set from game code lasts until the screen is
    // resized. Does nothing without a design height. The GUI calls it for every loaded skin at the start
    // of each pass.
    void FitToScreen(int screenHeight);
    // Remembers the current font sizes and padding as the design sizes (the skin loader calls it).
    void KeepDesignSizes();
    // Every style, the defaults first.
    template <class F> void ForEachStyle(F&& f) {
        for (GUIStyle* s : {&box, &button, &label, &textArea, &textField, &toggle, &window, &horizontalSlider,
                            &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb})
            f(*s);
        for (GUIStyle& s : customStyles) f(s);
    }

    // Custom style i; an index outside the list logs once and gives an empty style, never a crash.
    GUIStyle& Custom(int i);
    // A default style by its name ("button", "label", "box", "textArea", "textField", "toggle", "window",
    // "horizontalSlider", "horizontalSliderThumb", "verticalSlider", "verticalSliderThumb") or a custom
    // style by its name; nullptr if none.
    GUIStyle* FindStyle(const std::string& styleName);
    // Sets every custom style's customIndex to its position (after editing the list by hand).
    void IndexCustomStyles();

    // The built-in look used while no skin is current.
    static GUISkin& Default();
};

}  // namespace tg
