// Text that follows the screen: skins with a design height scale their sizes to the screen height, and
// text too big for its box is drawn smaller so it never runs out of it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gui_test_support.h"
#include "platform/gui/font.h"
#include "platform/gui/skin_json.h"

namespace tg {
namespace {

using testing::GuiHarness;

// Builds a skin designed for a height of 720 pixels, passes it to ListFittedSkin and checks what a
// frame at a given screen height does to its sizes. The order matters: the height is set, a frame
// runs, and the style fields are read after it. Other tests draw one widget from a lambda and read
// the font size and text bounds back from its draw item. Refused design heights and content areas
// need no frame, since ParseSkin itself returns no skin and fills in the error.
std::shared_ptr<GUISkin> FittedSkin() {
    std::string error;
    auto skin = ParseSkin(nlohmann::json::parse(R"({
        "name": "fit", "designHeight": 720,
        "button": {"fontSize": 30, "padding": [12, 12, 6, 6], "border": [20, 20, 20, 20]},
        "customStyles": [{"name": "title", "base": "button", "fontSize": 48, "fixedHeight": 24}]
    })"), "", error);
    EXPECT_TRUE(skin) << error;
    ListFittedSkin(skin);
    return skin;
}

// Expected sizes after one frame at the given height, which are the design sizes times height /
// 720. At 480 the scale is 2/3, so font 30 becomes 20, title 48 becomes 32, padding 12 and 6
// become 8 and 4, and the title's fixed height of 24, held in thumb, becomes 16.
struct ScreenCase {
    int height;
    int buttonFont, titleFont, padLeft, padTop;
    float thumb, borderScale;
};

class GuiSkinFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(GuiSkinFit, SizesFollowTheScreenHeight) {
    const ScreenCase c = GetParam();
    auto skin = FittedSkin();
    GuiHarness h;
    h.engine().info().screenHeight = c.height;
    h.Frame();
    EXPECT_EQ(skin->button.fontSize, c.buttonFont);
    EXPECT_EQ(skin->Custom(0).fontSize, c.titleFont);
    EXPECT_EQ(skin->button.padding.left, c.padLeft);
    EXPECT_EQ(skin->button.padding.top, c.padTop);
    EXPECT_FLOAT_EQ(skin->Custom(0).fixedHeight, c.thumb);
    // The border's scale is checked as a separate factor on the style, unlike the padding, whose
    // own numbers change.
    EXPECT_FLOAT_EQ(skin->button.borderScale, c.borderScale);
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiSkinFit,
                         ::testing::Values(ScreenCase{480, 20, 32, 8, 4, 16, 480.0f / 720},
                                           ScreenCase{720, 30, 48, 12, 6, 24, 1},
                                           ScreenCase{1080, 45, 72, 18, 9, 36, 1.5f},
                                           ScreenCase{2160, 90, 144, 36, 18, 72, 3}));

TEST(GuiSkinFitRules, TheDesignScaleIsTheScreensShareOfTheDesignHeight) {
    struct Case {
        int screenHeight;
        float designHeight, scale;
    };
    // The last three cases have no usable ratio: a design height of zero or less, or a screen
    // height of zero, gives scale 1, so sizes stay as written instead of vanishing, flipping or
    // being divided by zero.
    for (Case c : {Case{720, 720, 1}, Case{1080, 720, 1.5f}, Case{480, 720, 2.0f / 3}, Case{1080, 0, 1},
                   Case{1080, -720, 1}, Case{0, 720, 1}})
        EXPECT_FLOAT_EQ(DesignScale(c.screenHeight, c.designHeight), c.scale) << c.screenHeight << " / " << c.designHeight;
}

TEST(GuiSkinFitRules, ASizeSetByTheGameLastsUntilTheScreenIsResized) {
    auto skin = FittedSkin();
    GuiHarness h;
    h.Frame();
    // The frame before this line has already run at the starting screen height, so the three that
    // follow see no resize and must leave the 40 alone.
    skin->Custom(0).fontSize = 40;  // set once from game code
    h.Frames(3);
    EXPECT_EQ(skin->Custom(0).fontSize, 40);
    h.engine().info().screenHeight = 1440;
    h.Frame();
    // The new size comes from the skin file, not from the game's value: 1440 / 720 = 2 and 48 * 2
    // = 96, where scaling the 40 would give 80.
    EXPECT_EQ(skin->Custom(0).fontSize, 96);
}

TEST(GuiSkinFitRules, ASkinWithoutADesignHeightKeepsItsPixels) {
    std::string error;
    auto skin = ParseSkin(nlohmann::json::parse(R"({"button": {"fontSize": 30}})"), "", error);
    ASSERT_TRUE(skin) << error;
    ListFittedSkin(skin);
    GuiHarness h;
    h.engine().info().screenHeight = 1080;
    h.Frame();
    // With a design height of 720 this font would have become 45 on the 1080 screen.
    EXPECT_EQ(skin->button.fontSize, 30);
}

TEST(GuiSkinFitRules, ADesignHeightBelowAHundredPixelsIsRefused) {
    std::string error;
    EXPECT_FALSE(ParseSkin(nlohmann::json::parse(R"({"designHeight": 7})"), "", error));
    EXPECT_NE(error.find("/designHeight"), std::string::npos) << error;
    EXPECT_FALSE(ParseSkin(nlohmann::json::parse(R"({"designHeight": -720})"), "", error));
}

// One button text and the size it asks for. The box is the whole button, before padding is taken
// off, and shrinks tells whether the drawn font must be smaller than fontSize.
struct BoxCase {
    const char* text;
    Rect box;
    bool wrap;
    int fontSize;
    bool shrinks;
};

class GuiTextFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(GuiTextFit, TextStaysInsideItsBox) {
    const BoxCase c = GetParam();
    GuiHarness h;
    GUIStyle s;
    s.fontSize = c.fontSize;
    s.wordWrap = c.wrap;
    s.alignment = TextAnchor::MiddleCenter;
    s.padding = {6, 6, 4, 4};
    s.normal.textColor = Color::white();
    // Add only stores the lambda. The button is drawn when Frame runs the GUI pass, so c and s,
    // captured by reference, must still be alive then.
    h.Add([&] { GUI::Button(c.box, c.text, s); });
    h.Frame();
    ASSERT_EQ(h.list().items.size(), 1u);
    const GuiDrawItem& item = h.list().items[0];
    // Text has to stay within the padded area, not just the button's box. The checks below allow
    // half a pixel of slack on each side.
    const Rect area = s.padding.Remove(c.box);
    EXPECT_GE(item.textBounds.x, area.x - 0.5f);
    EXPECT_GE(item.textBounds.y, area.y - 0.5f);
    EXPECT_LE(item.textBounds.x + item.textBounds.width, area.x + area.width + 0.5f);
    EXPECT_LE(item.textBounds.y + item.textBounds.height, area.y + area.height + 0.5f);
    if (c.shrinks) {
        EXPECT_LT(item.fontSize, c.fontSize);
        // Integer division puts the lower limit at 10 for a requested size of 30, so a shrunk text
        // must end up between 10 and 29.
        EXPECT_GE(item.fontSize, c.fontSize / 3);  // only as much smaller as it has to be
    } else {
        EXPECT_EQ(item.fontSize, c.fontSize);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gui, GuiTextFit,
    ::testing::Values(BoxCase{"PLAY", {0, 0, 300, 80}, false, 30, false},
                      BoxCase{"KEEP HUNTING", {0, 0, 120, 60}, false, 30, true},         // too wide
                      BoxCase{"RIFLE", {0, 0, 300, 24}, false, 30, true},                // too tall
                      BoxCase{"save 310 coins to open the carbine", {0, 0, 160, 90}, true, 30, true},
                      BoxCase{"LEVEL 1\n2 kills in 30 s", {0, 0, 200, 60}, false, 30, true},
                      BoxCase{"short words wrap", {0, 0, 400, 120}, true, 24, false},
                      // lines broken by hand shrink rather than wrap again, though a wrap would fit the box
                      BoxCase{"R reload    ESC pause\nSHIFT hold breath", {0, 0, 240, 200}, true, 30, true},
                      BoxCase{"R reload\nESC pause", {0, 0, 240, 200}, true, 30, false}));

// Wrapping can only break this text at its space, so the long first word decides the size. That
// word is measured alone at the drawn size and has to fit the 150 pixel width.
TEST(GuiTextFitRules, AWrappedWordIsNeverBrokenWhereSmallerTextKeepsItWhole) {
    GuiHarness h;
    GUIStyle s;
    s.fontSize = 40;
    s.wordWrap = true;
    s.normal.textColor = Color::white();
    const Rect box{0, 0, 150, 200};
    h.Add([&] { GUI::Label(box, "UNSTOPPABLE hunter", s); });
    h.Frame();
    const GuiDrawItem& item = h.list().items.at(0);
    Font font(Font::DefaultPath());
    EXPECT_LE(font.Measure("UNSTOPPABLE", item.fontSize).x, box.width + 0.5f);
    EXPECT_LT(item.fontSize, 40);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The content area is x, y, width and height as fractions of the rect. Its centre is 0.1 + 0.3 / 2
// = 0.25 across and 0.2 + 0.6 / 2 = 0.5 down, so the text centres on x 125 in the 500 wide rect, x
// 250 in the 1000 wide one, and y 50 in both.
TEST(GuiContentArea, TextGoesInItsShareOfTheRectOnAnyScreenShape) {
    std::string error;
    auto skin = ParseSkin(nlohmann::json::parse(R"({"customStyles": [
        {"name": "pill", "base": "button", "fontSize": 20, "alignment": "MiddleCenter", "contentArea": [0.1, 0.2, 0.3, 0.6]}]})"),
                          "", error);
    ASSERT_TRUE(skin) << error;
    for (const Rect r : {Rect{0, 0, 500, 100}, Rect{0, 0, 1000, 100}}) {
        testing::GuiHarness h;
        h.Add([&] {
            GUI::skin = skin.get();
            GUI::Button(r, "GO", 0);
        });
        h.Frame();
        const Rect& t = h.list().items.at(0).textBounds;
        EXPECT_NEAR(t.x + t.width / 2, 0.25f * r.width, 1.0f);  // centred on its share
        EXPECT_NEAR(t.y + t.height / 2, 50.0f, 1.0f);
    }
    // The first area runs past the right edge (0.5 + 0.6 = 1.1), the second has three numbers
    // instead of four, and the third starts left of the rect.
    for (const char* bad : {R"({"button": {"contentArea": [0.5, 0, 0.6, 1]}})", R"({"button": {"contentArea": [0, 0, 1]}})",
                            R"({"button": {"contentArea": [-0.1, 0, 0.5, 1]}})"}) {
        EXPECT_FALSE(ParseSkin(nlohmann::json::parse(bad), "", error)) << bad;
        EXPECT_NE(error.find("/button/contentArea"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

TEST(GuiTextFitRules, TextAlreadyBelowTheShrinkFloorIsNeverEnlarged) {
    testing::GuiHarness h;
    GUIStyle s;
    s.fontSize = 4;
    s.normal.textColor = Color::white();
    h.Add([&] { GUI::Label({0, 0, 8, 3}, "too long for any size", s); });
    h.Frame();
    // The text cannot fit an 8 by 3 box even at size 4. An exact match is needed here, because
    // applying a minimum size as a plain lower bound would raise the 4.
    EXPECT_EQ(h.list().items.at(0).fontSize, 4);
}

}  // namespace
}  // namespace tg
