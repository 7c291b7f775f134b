// Pointer and keyboard behaviour of the widgets: when a button reports a click, how a slider follows a
// drag, how a text area takes the keyboard, and how the pass consumes key events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"

namespace tg {
namespace {

using testing::GuiHarness;
using testing::PointerScript;

const Rect kButton{100, 100, 200, 50};
const Vector2 kInside{150, 120}, kInside2{290, 140}, kOutside{50, 50};

struct ClickCase {
    const char* name;
    std::function<void(PointerScript&)> script;
    std::vector<bool> expected;  // Button's result in each pass
};

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, TrueOnlyInThePassOfAReleaseInsideAfterAPressInside) {
    GuiHarness h;
    std::vector<bool> results;
    h.Add([&] { results.push_back(GUI::Button(kButton, "OK")); });
    PointerScript p = h.pointer();
    GetParam().script(p);
    h.Frames(static_cast<int>(GetParam().expected.size()));
    EXPECT_EQ(results, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gui, ButtonClicks,
    ::testing::Values(
        ClickCase{"MousePressAndReleaseInside", [](PointerScript& p) { p.Click(kInside, kInside2); },
                  {false, true, false}},
        ClickCase{"MousePressOutsideReleaseInside", [](PointerScript& p) { p.Click(kOutside, kInside); },
                  {false, false, false}},
        ClickCase{"MouseDragOutAndReleaseOutside",
                  [](PointerScript& p) {
                      p.Mouse(kInside, true);
                      p.Mouse(kOutside, true);
                      p.Mouse(kOutside, false);
                  },
                  {false, false, false, false}},
        ClickCase{"MouseDragOutAndBackIn",
                  [](PointerScript& p) {
                      p.Mouse(kInside, true);
                      p.Mouse(kOutside, true);
                      p.Mouse(kInside2, false);
                  },
                  {false, false, true, false}},
        ClickCase{"MouseHeldInsideIsNoClick",
                  [](PointerScript& p) {
                      for (int i = 0; i < 3; ++i) p.Mouse(kInside, true);
                  },
                  {false, false, false}},
        ClickCase{"TouchTapInside", [](PointerScript& p) { p.Tap(kInside, kInside2); }, {false, true, false}},
        ClickCase{"TouchBeganOutsideEndedInside", [](PointerScript& p) { p.Tap(kOutside, kInside); },
                  {false, false}},
        ClickCase{"TouchMovedOutAndEndedOutside",
                  [](PointerScript& p) {
                      p.Finger(kInside, TouchPhase::Began);
                      p.Finger(kOutside, TouchPhase::Moved);
                      p.Finger(kOutside, TouchPhase::Ended);
                  },
                  {false, false, false}},
        ClickCase{"TouchCanceledInside",
                  [](PointerScript& p) {
                      p.Finger(kInside, TouchPhase::Began);
                      p.Finger(kInside, TouchPhase::Canceled);
                  },
                  {false, false}},
        ClickCase{"SecondFingerTapsWhileFirstHoldsElsewhere",
                  [](PointerScript& p) {
                      // The first finger stays down on a stick zone; the second taps the button.
                      p.Fingers({{7, {600, 600}, TouchPhase::Began}, {8, kInside, TouchPhase::Began}});
                      p.Fingers({{7, {600, 600}, TouchPhase::Stationary}, {8, kInside, TouchPhase::Ended}});
                  },
                  {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuiButton, ReportsPressedLookWhileHeldInside) {
    GuiHarness h;
    h.Add([&] { GUI::Button(kButton, "OK"); });
    h.pointer().Mouse(kInside, true);
    h.pointer().Mouse(kOutside, true);
    h.Frame();
    ASSERT_EQ(h.list().items.size(), 1u);
    EXPECT_TRUE(h.list().items[0].active);
    h.Frame();
    EXPECT_FALSE(h.list().items[0].active);
}

TEST(GuiButton, TheTopmostOfOverlappingButtonsTakesTheClick) {
    // Two components draw buttons over each other; the one at the lower depth is on top and alone
    // reports the click, whichever component draws first.
    GuiHarness h;
    int frontClicks = 0, backClicks = 0;
    h.Add([&] {
        GUI::depth = -5;
        if (GUI::Button(kButton, "front")) ++frontClicks;
    });
    h.Add([&] {
        GUI::depth = 3;
        if (GUI::Button(Rect(0, 0, 400, 400), "back")) ++backClicks;
    });
    h.Frame();  // a pass to learn where the buttons are
    h.pointer().Click(kInside);
    h.pointer().Click(kOutside);
    h.Frames(4);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);  // the click outside the front button
}

TEST(GuiButton, AButtonTheClickBringsUpUnderThePointerDoesNotClickToo) {
    // One tap on "next" opens a page whose own button lies under the pointer: that button waits for a
    // tap of its own, and the page after it never opens.
    GuiHarness h;
    int page = 0;
    h.Add([&] {
        if (page == 0 && GUI::Button(kButton, "next")) page = 1;
        if (page >= 1 && GUI::Button(Rect(kButton.x - 5, kButton.y, kButton.width + 10, kButton.height), "again"))
            page = 2;
    });
    h.Frame();
    h.pointer().Click(kInside);
    h.Frames(3);
    EXPECT_EQ(page, 1);
    h.pointer().Click(kInside);
    h.Frames(3);
    EXPECT_EQ(page, 2);
}

TEST(GuiButton, ASlidingButtonStillClicks) {
    GuiHarness h;
    int clicks = 0;
    float x = kButton.x;
    h.Add([&] {
        x += 1.0f;  // slides in by a pixel a pass
        if (GUI::Button(Rect(x, kButton.y, kButton.width, kButton.height), "slide")) ++clicks;
    });
    h.Frames(2);
    h.pointer().Click({x + kButton.width * 0.5f, kButton.y + kButton.height * 0.5f});
    h.Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(GuiSlider, FollowsAPointerThatPressedInsideItAcrossTheWholeRange) {
    // Top end 3, bottom end 0, as the zoom slider uses it. The thumb is 20 px high, so the value spans
    // the 180 px between half a thumb from either end.
    GuiHarness h;
    GUIStyle track, thumb;
    thumb.fixedHeight = 20;
    const Rect r{10, 100, 40, 200};
    float value = 1.0f;
    h.Add([&] { value = GUI::VerticalSlider(r, value, 3.0f, 0.0f, track, thumb); });
    struct Case {
        float y, expected;
    };
    const Case cases[] = {{110, 3.0f}, {50, 3.0f}, {200, 1.5f}, {290, 0.0f}, {400, 0.0f}, {155, 2.25f}};
    h.pointer().Mouse({30, 200}, true);
    h.Frame();
    for (const Case& c : cases) {
        h.pointer().Mouse({30, c.y}, true);
        h.Frame();
        EXPECT_NEAR(value, c.expected, 1e-4f) << "pointer at y " << c.y;
    }
    const GuiDrawItem& item = h.list().items.back();
    EXPECT_EQ(item.widget, GuiWidget::VerticalSlider);
    EXPECT_NEAR(item.thumb.y, 100 + (3.0f - 2.25f) / 3.0f * 180.0f, 1e-3f);
    // Released: the value stays where the drag left it.
    h.pointer().Mouse({30, 110}, false);
    h.Frames(3);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
}

TEST(GuiSlider, IgnoresDragsThatBeganOutsideAndClampsTheValue) {
    GuiHarness h;
    float value = 7.0f;
    h.Add([&] { value = GUI::VerticalSlider(Rect(10, 100, 40, 200), value, 3.0f, 0.0f); });
    h.pointer().Mouse({200, 200}, true);
    h.pointer().Mouse({30, 290}, true);
    h.Frames(2);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST(GuiKeys, KeyDownEventsAreSeenInTheirOwnPassOnlyAndConsumedByIt) {
    GuiHarness h;
    std::vector<bool> escape;
    std::vector<size_t> eventsAfterPass;
    h.Add([&] { escape.push_back(GUI::KeyDown(Key::Escape)); });
    InputFrame down;
    down.keys = {Key::Escape};
    h.input().Push(down);
    h.input().Push(down);  // still held: no new event
    h.Frame();
    eventsAfterPass.push_back(h.engine().input().keyEvents.size());
    h.Frame();
    EXPECT_EQ(escape, (std::vector<bool>{true, false}));
    EXPECT_EQ(eventsAfterPass, (std::vector<size_t>{0}));
}

TEST(GuiKeys, AUsedKeyIsHiddenFromLaterCallersOfThePass) {
    GuiHarness h;
    bool first = false, second = true;
    h.Add([&] {
        first = GUI::KeyDown(Key::R);
        GUI::UseKey(Key::R);
    });
    h.Add([&] { second = GUI::KeyDown(Key::R); });
    InputFrame down;
    down.keys = {Key::R};
    h.input().Push(down);
    h.Frame();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(GuiTextArea, TakesTheKeyboardOnAClickAndEditsTheText) {
    GuiHarness h;
    std::string text = "ab";
    std::string other = "x";
    h.Add([&] {
        text = GUI::TextArea(Rect(10, 10, 300, 100), text);
        other = GUI::TextArea(Rect(10, 200, 300, 100), other);
    });
    h.testInput().Type("c");  // no focus yet: ignored
    h.Frame();
    EXPECT_EQ(text, "ab");

    h.pointer().Click({50, 50});
    h.Frames(2);
    h.testInput().Type("d e");
    h.Frame();
    InputFrame back;
    back.keys = {Key::Backspace};
    h.input().Push(back);
    h.Frame();
    InputFrame enter;
    enter.keys = {Key::Return};
    h.input().Push(enter);
    h.Frame();
    EXPECT_EQ(text, "abd \n");
    EXPECT_EQ(other, "x");
    EXPECT_TRUE(h.list().items[0].focused);

    // A press elsewhere takes the keyboard away.
    h.pointer().Click({700, 700});
    h.Frames(2);
    h.testInput().Type("z");
    h.Frame();
    EXPECT_EQ(text, "abd \n");
    EXPECT_FALSE(h.list().items[0].focused);
}

TEST(GuiPass, CallsOutsideThePassDrawNothingAndClickNothing) {
    GuiHarness h;
    h.Frame();
    EXPECT_FALSE(GUI::Button(kButton, "late"));
    EXPECT_EQ(GUI::VerticalSlider(Rect(0, 0, 10, 100), 0.5f, 1, 0), 0.5f);
    EXPECT_TRUE(h.list().items.empty());
}

}  // namespace
}  // namespace tg
