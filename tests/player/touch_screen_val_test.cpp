/*
 * Drives a touch zone through made-up frames: each test replaces the engine's touch list, calls
 * one of the zone's queries and compares the answer in GUI coordinates. Presets and Draw work out
 * the zone's rectangle and the knob's rest point from the screen size. Press and release look at
 * the current frame alone, while drag and stick remember a finger between calls, so the order of
 * frames matters in those tests.
 */
#include "player/touch_screen_val.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace game {
namespace {

// Touches are written straight into the engine's input state: the zone only reads the current frame.
class TouchZoneTest : public ::testing::Test {
protected:
    // Has to match the engine's screen height, or the flipped y would not come back to the GUI
    // point the test names.
    static constexpr int kH = 720;
    // A touch at a GUI point (y down), converted to the platform's bottom-left origin.
    static tg::Touch At(int finger, tg::Vector2 gui, tg::TouchPhase phase) {
        tg::Touch t;
        t.fingerId = finger;
        // GUI (150, 150) becomes (150, 570) here.
        t.position = {gui.x, static_cast<float>(kH) - gui.y};
        t.phase = phase;
        return t;
    }
    // Replaces the whole list, so a finger left out of the next call is gone from the screen.
    void Touches(std::vector<tg::Touch> touches) { engine.input().touches = std::move(touches); }
    tg::Engine engine;  // 1280 x 720
    // Covers x 100 to 300 and y 100 to 200. gtest builds a new fixture for each test, so no
    // tracked finger carries over.
    TouchScreenVal zone = [] {
        TouchScreenVal z;
        z.AreaTouch = {100, 100, 200, 100};
        return z;
    }();
};

TEST_F(TouchZoneTest, PresetsPlaceTheZoneForTheCurrentScreen) {
    struct Case {
        TouchPosition position;
        tg::Rect expected;
    };
    // On a 1000 x 500 screen. The last two positions have no preset, so the rectangle set by hand
    // must come through untouched.
    const Case cases[] = {
        {TouchPosition::TopRight, {820, 372.5f, 175, 125}},
        {TouchPosition::MiddleRight, {10, 375, 150, 112.5f}},
        {TouchPosition::BottomRight, {0, 0, 1000, 370}},
        {TouchPosition::Middle, {1, 2, 3, 4}},
        {TouchPosition::BottomLeft, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        TouchScreenVal z;
        z.Position = c.position;
        z.AreaTouch = {1, 2, 3, 4};
        z.Initial(1000, 500);
        EXPECT_EQ(z.AreaTouch, c.expected) << static_cast<int>(c.position);
        // The rest point lies at 0.8 of the width and half way down the zone: for BottomRight that
        // is (800, 0 + 370 / 2) = (800, 185).
        EXPECT_EQ(z.buttonPositionInitial, tg::Vector2(800, c.expected.y + c.expected.height / 2));
    }
    // A rotated screen moves the preset at the next refresh.
    TouchScreenVal z;
    z.Position = TouchPosition::BottomRight;
    z.Initial(1000, 500);
    z.Initial(500, 1000);
    // The height is 0.74 of the new screen, 0.74 * 1000 = 740, and owes nothing to the 370 of the
    // first call.
    EXPECT_EQ(z.AreaTouch, tg::Rect(0, 0, 500, 740));
}

TEST_F(TouchZoneTest, DrawRefreshesThePresetForTheCurrentScreenAndEasesTheRestPoint) {
    TouchScreenVal z;
    z.Position = TouchPosition::BottomRight;
    // Makes the easing share 3 * 0.1 = 0.3.
    engine.time().deltaTime = 0.1f;
    struct Case {
        int w, h;
        tg::Rect area;
        tg::Vector2 rest;  // 0.8 W eased 3 dt of the way to the zone's centre
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 532.8f}, {1024 - 0.3f * 384, 266.4f}},
        {720, 1280, {0, 0, 720, 947.2f}, {576 - 0.3f * 216, 473.6f}},  // rotated
    };
    // One zone runs both cases. The first leaves x at 1024 - 115.2 = 908.8, yet the second is
    // expected to start from 0.8 * 720 = 576, so each Draw must set the rest point anew before
    // easing it.
    for (const Case& c : cases) {
        engine.info().screenWidth = c.w;
        engine.info().screenHeight = c.h;
        z.Draw(engine);  // no textures: nothing is drawn, so no GUI pass is needed
        EXPECT_EQ(z.AreaTouch, c.area) << c.w;
        EXPECT_NEAR(z.buttonPositionInitial.x, c.rest.x, 1e-3f) << c.w;
        EXPECT_NEAR(z.buttonPositionInitial.y, c.rest.y, 1e-3f) << c.w;
    }
}

TEST_F(TouchZoneTest, BoundsAreInclusiveOnEveryEdge) {
    struct Case {
        tg::Vector2 gui;
        bool inside;
    };
    // The four corners and the middle count as inside; half a pixel beyond any edge is outside.
    const Case cases[] = {
        {{100, 100}, true},   {{300, 200}, true},  {{100, 200}, true},  {{300, 100}, true},
        {{200, 150}, true},   {{99.5f, 150}, false}, {{300.5f, 150}, false}, {{200, 99.5f}, false},
        {{200, 200.5f}, false},
    };
    for (const Case& c : cases) {
        Touches({At(0, c.gui, tg::TouchPhase::Began)});
        EXPECT_EQ(zone.OnTouchPress(engine), c.inside) << c.gui.x << "," << c.gui.y;
    }
}

TEST_F(TouchZoneTest, PressAndReleaseAnswerToTheirPhases) {
    struct Case {
        tg::TouchPhase phase;
        bool press, release;
    };
    const Case cases[] = {
        {tg::TouchPhase::Began, true, false},     {tg::TouchPhase::Stationary, true, false},
        {tg::TouchPhase::Moved, false, false},    {tg::TouchPhase::Ended, false, true},
        {tg::TouchPhase::Canceled, false, true},
    };
    for (const Case& c : cases) {
        // Finger 0 has the same phase but lies outside and comes first in the list, so the zone
        // must look past it to finger 1.
        Touches({At(0, {10, 10}, c.phase), At(1, {150, 150}, c.phase)});
        EXPECT_EQ(zone.OnTouchPress(engine), c.press) << static_cast<int>(c.phase);
        EXPECT_EQ(zone.OnTouchRelease(engine), c.release) << static_cast<int>(c.phase);
    }
    // A qualifying touch outside the zone does not count.
    Touches({At(0, {10, 10}, tg::TouchPhase::Began)});
    EXPECT_FALSE(zone.OnTouchPress(engine));
}

TEST_F(TouchZoneTest, DragFollowsOnlyTheFirstFingerTaken) {
    Touches({At(3, {150, 150}, tg::TouchPhase::Began), At(7, {250, 150}, tg::TouchPhase::Began)});
    // Taking a finger yields no movement, as there is no earlier point to measure from. Both
    // fingers are inside; the first in the list wins.
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(0, 0));
    EXPECT_EQ(zone.touchID, 3);
    Touches({At(3, {160, 145}, tg::TouchPhase::Moved), At(7, {290, 190}, tg::TouchPhase::Moved)});
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(10, -5));
    Touches({At(3, {161, 145}, tg::TouchPhase::Moved), At(7, {200, 120}, tg::TouchPhase::Moved)});
    // With true the start point moves along with the finger: 161 - 160 = 1, not the 11 covered
    // since the grab. Finger 7's jump is left out.
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(1, 0));
    EXPECT_EQ(zone.buttonPosition, tg::Vector2(161, 145));
}

TEST_F(TouchZoneTest, FingerSlidingInIsTakenAtOnceAndLetGoWhenItLeaves) {
    Touches({At(2, {50, 150}, tg::TouchPhase::Moved)});
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(0, 0));
    // -1 means that no finger is held.
    EXPECT_EQ(zone.touchID, -1);
    Touches({At(2, {120, 150}, tg::TouchPhase::Moved)});
    // Moved is enough to be taken, without a Began inside. The 70 pixels covered since the last
    // frame are not reported.
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(0, 0));
    EXPECT_EQ(zone.touchID, 2);
    Touches({At(2, {140, 160}, tg::TouchPhase::Moved)});
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(20, 10));
    Touches({At(2, {400, 160}, tg::TouchPhase::Moved)});
    // Leaving the zone reports zero rather than the 260 pixels from x 140 to 400.
    EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(0, 0));
    EXPECT_EQ(zone.touchID, -1);
}

TEST_F(TouchZoneTest, DragWithoutFixMeasuresFromWhereTheFingerWasTaken) {
    Touches({At(0, {150, 150}, tg::TouchPhase::Began)});
    zone.OnDragDirection(engine, false);
    Touches({At(0, {160, 150}, tg::TouchPhase::Moved)});
    zone.OnDragDirection(engine, false);
    Touches({At(0, {170, 140}, tg::TouchPhase::Moved)});
    // With false the start point stays at (150, 150), which gives (20, -10); measured from the
    // previous frame it would be (10, -10).
    EXPECT_EQ(zone.OnDragDirection(engine, false), tg::Vector2(20, -10));
}

TEST_F(TouchZoneTest, LiftedOrCancelledFingerEndsTracking) {
    for (tg::TouchPhase end : {tg::TouchPhase::Ended, tg::TouchPhase::Canceled}) {
        Touches({At(4, {150, 150}, tg::TouchPhase::Began)});
        zone.OnDragDirection(engine, true);
        Touches({At(4, {155, 150}, end)});
        // The movement of the lifting frame still counts; the finger is let go after it.
        EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(5, 0));
        EXPECT_EQ(zone.touchID, -1);
        // A later finger with the same id starts afresh instead of jumping.
        Touches({At(4, {250, 190}, tg::TouchPhase::Began)});
        // Were the old point (155, 150) still in use, this would read (95, 40).
        EXPECT_EQ(zone.OnDragDirection(engine, true), tg::Vector2(0, 0));
        Touches({At(4, {250, 190}, tg::TouchPhase::Ended)});
        // Lets the finger go, so that the Canceled round also starts with none held.
        zone.OnDragDirection(engine, true);
    }
}

TEST_F(TouchZoneTest, StickPointsFromTheGrabPointWithUnitLength) {
    Touches({At(0, {150, 150}, tg::TouchPhase::Began)});
    EXPECT_EQ(zone.OnTouchDirection(engine, false), tg::Vector2(0, 0));
    EXPECT_EQ(zone.buttonPosition, tg::Vector2(150, 150));
    Touches({At(0, {180, 190}, tg::TouchPhase::Moved)});
    // The finger moved (30, 40), a length of 50, which scales to (0.6, 0.8). The sign of y turns
    // because GUI y grows downwards while the stick's y points up.
    EXPECT_EQ(zone.OnTouchDirection(engine, false), tg::Vector2(0.6f, -0.8f));
    Touches({At(0, {151, 150}, tg::TouchPhase::Stationary)});
    // A single pixel from the grab point already gives full length, and a Stationary finger keeps
    // steering.
    EXPECT_EQ(zone.OnTouchDirection(engine, false), tg::Vector2(1, 0));
    // The knob goes back to rest as soon as no finger holds it.
    Touches({});
    EXPECT_EQ(zone.OnTouchDirection(engine, false), tg::Vector2(0, 0));
    EXPECT_EQ(zone.buttonPosition, zone.buttonPositionInitial);
}

}  // namespace
}  // namespace game
