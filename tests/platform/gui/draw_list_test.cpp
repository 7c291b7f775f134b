// What a GUI pass leaves in the draw list: the widget records tests read and the quads the renderer draws
// (mirroring, rotation, depth order, tints).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gui_test_support.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

using testing::GuiHarness;

// Copies the default skin and gives it n custom styles whose background red is 0.1 times their
// index, so a test can tell from a quad's colour which style drew it: style 4 shows 0.4.
// IndexCustomStyles runs after the resize, when all n styles are in place.
std::shared_ptr<GUISkin> SkinWithCustomStyles(int n) {
    auto skin = std::make_shared<GUISkin>(GUISkin::Default());
    skin->customStyles.resize(static_cast<size_t>(n));
    skin->IndexCustomStyles();
    for (int i = 0; i < n; ++i) skin->customStyles[static_cast<size_t>(i)].normal.background = {0.1f * i, 0, 0, 1};
    return skin;
}

// Makes an opaque white picture of four bytes per pixel. The cast comes first so that the whole
// product is computed as size_t.
Texture Picture(int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    t.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    return t;
}

// The quads drawn with `tex`.
std::vector<GuiQuad> QuadsOf(const GuiDrawList& list, const Texture* tex) {
    // Textures are matched by address, so a picture has to stay where it was when drawn. The quads
    // keep the order they have in the list.
    std::vector<GuiQuad> out;
    for (auto& q : list.quads)
        if (q.texture == tex) out.push_back(q);
    return out;
}

TEST(GuiDrawList, RecordsWidgetRectStyleTextAndTint) {
    GuiHarness h;
    auto skin = SkinWithCustomStyles(6);
    Texture pause = Picture(8, 8);
    // The callback runs later, inside Frame, and captures by reference, so the skin and the
    // pictures must outlive that call.
    h.Add([&] {
        GUI::skin = skin.get();
        GUI::Button(Rect(1, 2, 30, 40), &pause, 0);
        GUI::color = Color(1, 1, 1, 0.5f);
        GUI::Label(Rect(5, 6, 70, 80), "score", skin->customStyles[4]);
        // The GUI colour holds for later widgets until it is set again; without this line the box
        // would be tinted as well.
        GUI::color = Color::white();
        GUI::Box(Rect(0, 0, 10, 10), "");
    });
    h.Frame();
    const auto& items = h.list().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].widget, GuiWidget::Button);
    EXPECT_EQ(items[0].rect, Rect(1, 2, 30, 40));
    EXPECT_EQ(items[0].styleIndex, 0);
    EXPECT_EQ(items[0].styleName, "custom");
    EXPECT_EQ(items[0].texture, &pause);
    EXPECT_EQ(items[1].widget, GuiWidget::Label);
    // The label was handed the style itself and not a number, yet its record still carries the
    // index. The box further down uses a style outside customStyles and records -1.
    EXPECT_EQ(items[1].styleIndex, 4);
    EXPECT_EQ(items[1].text, "score");
    EXPECT_EQ(items[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(items[2].widget, GuiWidget::Box);
    EXPECT_EQ(items[2].styleIndex, -1);
    EXPECT_EQ(items[2].styleName, "box");
    // Style 4's background, tinted by the half-transparent GUI colour.
    bool found = false;
    // Quads without a texture are plain fills, which leaves out the glyphs. The expected alpha is
    // the style's 1 times the GUI colour's 0.5.
    for (auto& q : h.list().quads)
        found |= !q.texture && q.color == Color(0.4f, 0, 0, 0.5f);
    EXPECT_TRUE(found);
}

TEST(GuiDrawList, AMissingCustomStyleDrawsPlainlyInsteadOfCrashing) {
    GuiHarness h;
    auto skin = SkinWithCustomStyles(2);
    // Starts as true, so the check below can pass only if Button ran and returned false.
    bool clicked = true;
    h.Add([&] {
        GUI::skin = skin.get();
        clicked = GUI::Button(Rect(0, 0, 10, 10), "", 40);
    });
    h.Frame();
    EXPECT_FALSE(clicked);
    ASSERT_EQ(h.list().items.size(), 1u);
    // The record keeps the index that was asked for, 40, though the skin has just two custom
    // styles.
    EXPECT_EQ(h.list().items[0].styleIndex, 40);
}

TEST(GuiDrawList, ACaptionIsDrawnWhenTheWidgetHasNoText) {
    GuiHarness h;
    GUIStyle s;
    s.caption = "PLAY";
    s.fontSize = 20;
    h.Add([&] {
        GUI::Button(Rect(0, 0, 200, 60), "", s);
        GUI::Button(Rect(0, 100, 200, 60), "Go", s);
    });
    h.Frame();
    EXPECT_EQ(h.list().items[0].text, "PLAY");
    EXPECT_EQ(h.list().items[1].text, "Go");
    int glyphsInFirst = 0;
    // Glyph quads carry a texture and the plain background does not. The second button starts at y
    // = 100, so the limit of 60 keeps its letters out, and PLAY gives one quad for each of its
    // four letters.
    for (auto& q : h.list().quads)
        if (q.texture && q.corners[0].y < 60) ++glyphsInFirst;
    EXPECT_EQ(glyphsInFirst, 4);
}

// One way of passing a rect to DrawTexture. A negative size stretches back from the origin: x =
// 100 with width -40 covers 60 to 100. On a mirrored axis the texture coordinate at the covered
// area's top-left is 1 instead of 0.
struct FlipCase {
    const char* name;
    Rect rect;
    Rect covered;        // where the picture lands on screen
    Vector2 uvTopLeft;   // texture coordinate at the covered area's top-left corner
};

class GuiFlip : public ::testing::TestWithParam<FlipCase> {};

TEST_P(GuiFlip, NegativeSizesMirrorThePictureAboutTheRectsOrigin) {
    GuiHarness h;
    Texture bar = Picture(16, 4);
    h.Add([&] { GUI::DrawTexture(GetParam().rect, &bar); });
    h.Frame();
    auto quads = QuadsOf(h.list(), &bar);
    ASSERT_EQ(quads.size(), 1u);
    const GuiQuad& q = quads[0];
    const Rect& c = GetParam().covered;
    // Corner 0 is the top-left on screen and corner 2 the bottom-right, whichever way the picture
    // is mirrored. The mirroring shows in the texture coordinates alone, which are opposite at
    // these two corners.
    EXPECT_EQ(q.corners[0], Vector2(c.x, c.y));
    EXPECT_EQ(q.corners[2], Vector2(c.x + c.width, c.y + c.height));
    EXPECT_EQ(q.uv[0], GetParam().uvTopLeft);
    EXPECT_EQ(q.uv[2], Vector2(1 - GetParam().uvTopLeft.x, 1 - GetParam().uvTopLeft.y));
    const GuiDrawItem& item = h.list().items[0];
    EXPECT_EQ(item.flipX, GetParam().rect.width < 0);
    EXPECT_EQ(item.flipY, GetParam().rect.height < 0);
    // The record keeps the rect with its negative sizes, as the caller passed it; the covered area
    // appears in the quad.
    EXPECT_EQ(item.rect, GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiFlip,
                         ::testing::Values(FlipCase{"Plain", {100, 50, 40, 20}, {100, 50, 40, 20}, {0, 0}},
                                           FlipCase{"NegativeWidth", {100, 50, -40, 20}, {60, 50, 40, 20}, {1, 0}},
                                           // the health bar: a negative height grows upwards from y
                                           FlipCase{"NegativeHeight", {100, 50, 40, -20}, {100, 30, 40, 20}, {0, 1}},
                                           FlipCase{"Both", {100, 50, -40, -20}, {60, 30, 40, 20}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuiDrawTexture, ScaleModesKeepOrCropTheAspect) {
    GuiHarness h;
    Texture wide = Picture(40, 10);  // 4:1 into a 2:1 rect
    h.Add([&] {
        GUI::DrawTexture(Rect(0, 0, 200, 100), &wide, ScaleMode::ScaleToFit);
        // Cropping fills the whole rect: at a height of 100 the picture would be 400 wide, twice
        // the room, so a quarter is cut from each side and u runs from 0.25 to 0.75.
        GUI::DrawTexture(Rect(0, 0, 200, 100), &wide, ScaleMode::ScaleAndCrop, false);
    });
    h.Frame();
    auto quads = QuadsOf(h.list(), &wide);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].corners[0], Vector2(0, 25));  // 200 x 50, centred
    EXPECT_EQ(quads[0].corners[2], Vector2(200, 75));
    EXPECT_EQ(quads[1].uv[0], Vector2(0.25f, 0));  // the middle half of the picture's width
    EXPECT_EQ(quads[1].uv[2], Vector2(0.75f, 1));
    EXPECT_FALSE(quads[1].alphaBlend);
}

TEST(GuiDrawList, RotateAroundPivotTurnsLaterQuadsUntilTheMatrixIsRestored) {
    GuiHarness h;
    Texture arrow = Picture(4, 4);
    h.Add([&] {
        // A rotation stays in GUI::matrix for whatever is drawn next, so the matrix is saved here
        // and put back before the second picture.
        GuiMatrix saved = GUI::matrix;
        GUI::RotateAroundPivot(90, {100, 100});
        GUI::DrawTexture(Rect(100, 100, 50, 10), &arrow);
        GUI::matrix = saved;
        GUI::DrawTexture(Rect(300, 300, 50, 10), &arrow);
    });
    h.Frame();
    const auto& items = h.list().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].rotation, 90, 1e-4f);
    EXPECT_EQ(items[0].pivot, Vector2(100, 100));
    EXPECT_EQ(items[0].rect, Rect(100, 100, 50, 10));  // as passed
    EXPECT_FLOAT_EQ(items[1].rotation, 0);
    auto quads = QuadsOf(h.list(), &arrow);
    ASSERT_EQ(quads.size(), 2u);
    // Clockwise on screen (y down): the rect's top edge now runs downwards from the pivot.
    EXPECT_EQ(quads[0].corners[0], Vector2(100, 100));
    // A quarter turn takes an offset (x, y) from the pivot to (-y, x). The top-right corner at
    // (50, 0) goes to (0, 50), which is (100, 150) on screen, and the bottom-right at (50, 10)
    // goes to (-10, 50), which is (90, 150).
    EXPECT_EQ(quads[0].corners[1], Vector2(100, 150));
    EXPECT_EQ(quads[0].corners[2], Vector2(90, 150));
    EXPECT_EQ(quads[1].corners[0], Vector2(300, 300));
    EXPECT_EQ(quads[1].corners[2], Vector2(350, 310));
}

TEST(GuiDrawList, StackedRotationsRecordTheirSumAndTheFixedPoint) {
    GuiHarness h;
    h.Add([&] {
        GUI::RotateAroundPivot(30, {50, 60});
        // The second turn adds to the first instead of replacing it. Both use the same pivot, so
        // that point stays fixed under the combined matrix and can be read back from it.
        GUI::RotateAroundPivot(15, {50, 60});
        GUI::Box(Rect(0, 0, 10, 10), "");
    });
    h.Frame();
    EXPECT_NEAR(h.list().items[0].rotation, 45, 1e-4f);
    EXPECT_NEAR(h.list().items[0].pivot.x, 50, 1e-3f);
    EXPECT_NEAR(h.list().items[0].pivot.y, 60, 1e-3f);
}

TEST(GuiDrawList, LowerDepthDrawsOnTopAcrossComponents) {
    GuiHarness h;
    Texture front = Picture(2, 2), middle = Picture(2, 2), back = Picture(2, 2);
    h.Add([&] {
        // This picture is drawn first, so it would end up at the bottom if call order decided;
        // depth -1 has to bring it to the top.
        GUI::depth = -1;
        GUI::DrawTexture(Rect(0, 0, 10, 10), &front);
    });
    h.Add([&] {
        GUI::depth = 5;
        GUI::DrawTexture(Rect(0, 0, 10, 10), &back);
        GUI::depth = 0;
        GUI::DrawTexture(Rect(0, 0, 10, 10), &middle);
    });
    h.Frame();
    std::vector<const Texture*> order;
    for (auto& q : h.list().quads) order.push_back(q.texture);
    // Later quads cover earlier ones, so the list runs from the highest depth to the lowest.
    EXPECT_EQ(order, (std::vector<const Texture*>{&back, &middle, &front}));
    // The records stay in call order with the depth each was drawn at.
    EXPECT_EQ(h.list().items[0].depth, -1);
    EXPECT_EQ(h.list().items[1].depth, 5);
}

// Depths interleaved in call order: highest first, call order kept within a depth, pass after pass (the
// sorting's buffers are kept between passes).
TEST(GuiDrawList, CallOrderHoldsWithinADepthPassAfterPass) {
    GuiHarness h;
    // The vector is filled once and never grows, so the addresses recorded in the quads stay valid
    // and subtracting data() turns each one back into an index.
    std::vector<Texture> pictures(6, Picture(2, 2));
    std::vector<int> depths = {3, 0, 3, -2, 0, 3};
    h.Add([&] {
        for (size_t i = 0; i < pictures.size(); ++i) {
            GUI::depth = depths[i];
            GUI::DrawTexture(Rect(0, 0, 10, 10), &pictures[i]);
        }
    });
    struct Pass {
        std::vector<int> depths;
        std::vector<int> order;  // indices of the pictures as drawn
    };
    // In the third pass pictures 1, 3 and 5 share depth 4 and come first in call order, then 4 at
    // depth 2, then 0 and 2 at depth -1. Every pass needs six depths, one for each picture,
    // because the callback indexes them by picture.
    const Pass passes[] = {{{3, 0, 3, -2, 0, 3}, {0, 2, 5, 1, 4, 3}},
                           {{0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
                           {{-1, 4, -1, 4, 2, 4}, {1, 3, 5, 4, 0, 2}},
                           {{5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5}}};
    for (const Pass& p : passes) {
        // The callback reads this vector by reference, so the new depths take effect in the next
        // Frame.
        depths = p.depths;
        h.Frame();
        std::vector<int> order;
        for (auto& q : h.list().quads) order.push_back(static_cast<int>(q.texture - pictures.data()));
        EXPECT_EQ(order, p.order);
    }
}

TEST(GuiDrawList, EachPassStartsFromPlainStateAndIsPublished) {
    GuiHarness h;
    int pass = 0;
    Color seen;
    h.Add([&] {
        seen = GUI::color;
        // Only the first pass changes the state. The second overwrites seen with the colour it
        // starts from, so the checks after two frames would show anything carried over.
        if (pass++ == 0) {
            GUI::color = Color::red();
            GUI::depth = 9;
            GUI::RotateAroundPivot(10, {});
        }
        GUI::Box(Rect(0, 0, 1, 1), "");
    });
    h.Frames(2);
    EXPECT_EQ(seen, Color::white());
    EXPECT_EQ(h.list().items[0].depth, 0);
    EXPECT_FLOAT_EQ(h.list().items[0].rotation, 0);
    EXPECT_EQ(LastGuiDrawList(h.engine()), &h.list());
}

TEST(GuiDrawList, EachComponentStartsFromPlainState) {
    GuiHarness h;
    h.Add([&] {
        GUI::color = Color::red();
        GUI::depth = 7;
        GUI::Box(Rect(0, 0, 1, 1), "");
    });
    // The component before this one leaves its red colour and depth 7 set, so the plain values in
    // the second record must come from a reset between components.
    h.Add([&] { GUI::Box(Rect(0, 0, 1, 1), ""); });
    h.Frame();
    ASSERT_EQ(h.list().items.size(), 2u);
    EXPECT_EQ(h.list().items[1].color, Color::white());
    EXPECT_EQ(h.list().items[1].depth, 0);
}

TEST(GuiDrawList, NineSliceKeepsCornersAtTheirTexturePixelSize) {
    GuiHarness h;
    auto frame = std::make_shared<Texture>(Picture(32, 32));
    GUIStyle s;
    s.normal.texture = frame;
    s.border = {8, 8, 4, 4};
    h.Add([&] { GUI::Box(Rect(0, 0, 100, 50), "", s); });
    h.Frame();
    auto quads = QuadsOf(h.list(), frame.get());
    ASSERT_EQ(quads.size(), 9u);
    // The border is 8 pixels across and 4 down, and corners are not scaled with the rect. In a 32
    // pixel texture that gives u = 8 / 32 = 0.25 and v = 4 / 32 = 0.125, and the last piece starts
    // at (100 - 8, 50 - 4).
    EXPECT_EQ(quads[0].corners[2], Vector2(8, 4));       // top-left corner piece
    EXPECT_EQ(quads[0].uv[2], Vector2(0.25f, 0.125f));
    EXPECT_EQ(quads[8].corners[0], Vector2(92, 46));     // bottom-right corner piece
}

TEST(GuiDrawList, ABackgroundThatKeepsItsShapeIsFittedAndCentredInsteadOfStretched) {
    struct Case {
        bool keepShape;
        Rect rect;
        Vector2 topLeft, bottomRight;
    };
    // The picture is 2:1. In 300 x 300 it becomes 300 x 150 with (300 - 150) / 2 = 75 left above
    // and below. In 400 x 100 it becomes 200 x 100, and the 100 left on each side is added to the
    // rect's x of 10, giving 110 to 310.
    const Case cases[] = {
        {false, {0, 0, 300, 300}, {0, 0}, {300, 300}},
        {true, {0, 0, 300, 300}, {0, 75}, {300, 225}},     // too tall: centred down
        {true, {10, 0, 400, 100}, {110, 0}, {310, 100}},   // too wide: centred across
    };
    auto ring = std::make_shared<Texture>(Picture(40, 20));
    for (const Case& c : cases) {
        GuiHarness h;
        GUIStyle s;
        s.normal.texture = ring;
        s.keepShape = c.keepShape;
        h.Add([&] { GUI::Box(c.rect, "", s); });
        h.Frame();
        auto quads = QuadsOf(h.list(), ring.get());
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].corners[0], c.topLeft) << c.keepShape;
        EXPECT_EQ(quads[0].corners[2], c.bottomRight) << c.keepShape;
        EXPECT_EQ(h.list().items.at(0).rect.width, c.rect.width);  // the widget keeps its rect
    }
}

}  // namespace
}  // namespace tg
