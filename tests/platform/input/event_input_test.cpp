/*
 * Checks how single input events become the state a game reads each frame. A test hands events to
 * Apply, or stamps them with frame numbers through QueueScript, then calls Frame(), whose Poll
 * fills the InputState under test. Events that arrive before one Poll show up together in that
 * frame, apart from a quick release, which waits for the next.
 */
#include "platform/input/event_input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tg {
namespace {

class EventInputTest : public ::testing::Test {
protected:
    EventInputTest() { input.SetDrawableSize(1280, 720); }
    // One frame of the engine's input phase.
    const InputState& Frame(float seconds = 1.0f / 60.0f) {
        input.Poll(state, seconds);
        // A reference to the fixture's one state, not a copy: the next Frame() changes what an
        // earlier result shows, so a frame must be checked before polling again.
        return state;
    }
    EventInput input;
    InputState state;
};

TEST_F(EventInputTest, TopLeftPositionsBecomeBottomLeftOnes) {
    // y is flipped against the 720-high drawable: 720 - 20 = 700 for the mouse, 720 - 700 = 20 for
    // the finger. The event's finger 7 is reported as id 0.
    input.Apply(InputEvent::PointerAt({100, 20}));
    input.Apply(InputEvent::Finger(InputEventKind::TouchBegin, 7, {300, 700}));
    const InputState& s = Frame();
    EXPECT_EQ(s.mousePosition, (Vector2{100, 700}));
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).position, (Vector2{300, 20}));
    EXPECT_EQ(s.GetTouch(0).fingerId, 0);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(EventInputTest, MotionIsYUpOnTheMouseAxesAndMovesThePointer) {
    input.Apply(InputEvent::PointerAt({640, 360}));
    // Motion comes in y-down, so -3 is upward and reads +0.3 on Mouse Y, at 0.1 per unit.
    // pointer() stays in top-left coordinates: 640 + 12 = 652, 360 - 3 = 357.
    input.Apply(InputEvent::Motion({12, -3}));
    const InputState& s = Frame();
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 1.2f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse Y"), 0.3f);
    EXPECT_EQ(input.pointer(), (Vector2{652, 357}));
    EXPECT_FLOAT_EQ(Frame().GetAxis("Mouse X"), 0.0f);
}

TEST_F(EventInputTest, ATouchGoesThroughItsPhasesAndFreesItsId) {
    struct Step {
        std::vector<InputEvent> events;
        std::vector<std::pair<int, TouchPhase>> touches;  // finger id, phase
    };
    // One step is one frame on the same input, so their order matters. An ended finger is still
    // listed in its last frame, then its id is free: finger 42 takes id 0 after 40 ended, yet is
    // listed behind id 1, which arrived earlier.
    const Step steps[] = {
        {{InputEvent::Finger(InputEventKind::TouchBegin, 40, {10, 10})}, {{0, TouchPhase::Began}}},
        {{InputEvent::Finger(InputEventKind::TouchBegin, 41, {20, 20})},
         {{0, TouchPhase::Stationary}, {1, TouchPhase::Began}}},
        {{InputEvent::Finger(InputEventKind::TouchMove, 40, {15, 10})},
         {{0, TouchPhase::Moved}, {1, TouchPhase::Stationary}}},
        {{InputEvent::Finger(InputEventKind::TouchEnd, 40, {15, 10})},
         {{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}},
        {{InputEvent::Finger(InputEventKind::TouchBegin, 42, {1, 1})},
         {{1, TouchPhase::Stationary}, {0, TouchPhase::Began}}},
        {{InputEvent::Blur()}, {{1, TouchPhase::Canceled}, {0, TouchPhase::Canceled}}},
        {{}, {}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        for (const InputEvent& e : steps[i].events) input.Apply(e);
        const InputState& s = Frame();
        ASSERT_EQ(s.touchCount(), static_cast<int>(steps[i].touches.size()));
        for (int t = 0; t < s.touchCount(); ++t) {
            EXPECT_EQ(s.GetTouch(t).fingerId, steps[i].touches[t].first);
            EXPECT_EQ(s.GetTouch(t).phase, steps[i].touches[t].second);
        }
    }
}

TEST_F(EventInputTest, AQuickPressIsHeldForOneFrame) {
    // Press and release both come before the poll. The press must still show for a whole frame, or
    // code that looks once a frame would miss it.
    input.Apply(InputEvent::KeyChange(Key::Escape, true));
    input.Apply(InputEvent::KeyChange(Key::Escape, false));
    input.Apply(InputEvent::Button(0, true));
    input.Apply(InputEvent::Button(0, false));
    const InputState& s = Frame();
    EXPECT_TRUE(s.GetKeyDown(Key::Escape));
    EXPECT_TRUE(s.GetMouseButtonDown(0));
    ASSERT_EQ(s.keyEvents.size(), 1u);
    EXPECT_EQ(s.keyEvents[0].key, Key::Escape);
    const InputState& next = Frame();
    EXPECT_TRUE(next.GetKeyUp(Key::Escape));
    EXPECT_TRUE(next.GetMouseButtonUp(0));
}

TEST_F(EventInputTest, ScriptEventsArriveInTheFrameTheyAreStampedWith) {
    // Queued out of frame order on purpose: B on frame 2 must not wait behind A on frame 3. Within
    // frame 3 the down stays ahead of the up.
    input.QueueScript({{3, InputEvent::KeyChange(Key::A, true)},
                       {2, InputEvent::KeyChange(Key::B, true)},
                       {3, InputEvent::KeyChange(Key::A, false)}});
    std::vector<std::pair<int, InputEvent>> seen;
    input.SetObserver([&](int frame, const InputEvent& e) { seen.push_back({frame, e}); });
    EXPECT_FALSE(Frame().GetKey(Key::B));  // frame 1
    EXPECT_TRUE(Frame().GetKeyDown(Key::B));  // frame 2
    const InputState& third = Frame();
    EXPECT_TRUE(third.GetKeyDown(Key::A));
    EXPECT_FALSE(Frame().GetKey(Key::A));
    EXPECT_EQ(input.scriptEventsLeft(), 0u);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, 2);
    EXPECT_EQ(seen[1].first, 3);
    EXPECT_EQ(seen[2].second.kind, InputEventKind::KeyUp);
}

TEST_F(EventInputTest, TheKeyboardAxesSmoothTheSameAtAnyFrameRate) {
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 10.0f};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        EventInput in;
        InputState s;
        in.Apply(InputEvent::KeyChange(Key::W, true));
        // 0.2 s in whole frames: 12, 6 and 2. The 0.5 rounds to nearest, so a quotient just under
        // 12 is not cut to 11. Reaching 0.6 in 0.2 s means the axis climbs by 3 a second.
        const int frames = static_cast<int>(0.2f / dt + 0.5f);
        for (int i = 0; i < frames; ++i) in.Poll(s, dt);
        EXPECT_NEAR(s.GetAxis("Vertical"), 0.6f, 1e-4f);
    }
}

}  // namespace
}  // namespace tg
