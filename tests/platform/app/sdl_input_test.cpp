/*
 * Drives SdlInput with hand-made SDL events and checks the InputState that the game reads. Events
 * go in through Handle, which also reports window changes in a WindowEvents, and Poll then turns
 * what has gathered into the state of one frame. Pump must have given the window and pixel sizes
 * first, since positions are scaled by them. SmoothAxis, which eases a keyboard axis towards its
 * target, is tested by itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/sdl_input.h"

namespace tg {
namespace {

TEST(KeyboardAxis, MovesAtThreeUnitsASecondAndSnapsThroughZeroOnReversal) {
    struct Case {
        float current, target, seconds, want;
    };
    // A step is 3 x 0.1 = 0.3. On reversal the axis first drops to 0, so 0.8 heading for -1 ends
    // at -0.3 rather than at 0.5, and a step never overshoots the target.
    const Case cases[] = {
        {0.0f, 1.0f, 0.1f, 0.3f},    // pressing
        {0.9f, 1.0f, 0.1f, 1.0f},    // reaches and holds 1
        {1.0f, 0.0f, 0.1f, 0.7f},    // released: back towards 0
        {0.1f, 0.0f, 0.1f, 0.0f},    // and stops there
        {0.8f, -1.0f, 0.1f, -0.3f},  // reversed: from 0, not from 0.8
        {-0.5f, 1.0f, 0.0f, 0.0f},   // the jump happens even in a zero-length frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(SmoothAxis(c.current, c.target, c.seconds), c.want, 1e-5f);
    }
}

// SDL gives finger positions as fractions of the window from 0 to 1, measured from the top left.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        WindowEvents ev;
        input.Pump(ev, 640, 360, 1280, 720);  // a high-DPI window: two pixels per window unit
    }
    // The window report is thrown away here; a test that needs it calls Handle itself.
    void Send(const SDL_Event& e) {
        WindowEvents ev;
        input.Handle(e, ev);
    }
    // Events sent since the last call show up in the state only now, so several sends before one
    // Frame count as happening in the same frame.
    void Frame() { input.Poll(state, 1.0f / 60); }
    SdlInput input;
    InputState state;
};

TEST_F(SdlInputTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Frame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    // SDL's id 77 is replaced by the small number 0, and the next finger gets 1.
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    // x is 0.25 x 1280 = 320; y is flipped to count from the bottom, (1 - 0.25) x 720 = 540.
    EXPECT_EQ(state.GetTouch(0).position, Vector2(320, 540));
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    Send(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 77, 0.30f, 0.25f));
    Frame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from 0.25 to 0.30 of the width, and 0.05 x 1280 is 64 pixels.
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(64, 0));
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    Send(Finger(SDL_FINGERUP, 77, 0.30f, 0.25f));
    Frame();
    // A lifted finger stays in the list for one frame as Ended. In the next it is dropped, and the
    // remaining touch moves to index 0 but keeps its id 1, so index and id must not be mixed up.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 1);
    Send(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Frame();
    EXPECT_EQ(state.GetTouch(1).fingerId, 0);  // the freed id is reused
}

// Both events arrive before the first poll, so the end is held back a frame: the touch is Began,
// then Ended, then gone. Were they merged, the game would miss the tap.
TEST_F(SdlInputTest, ATapWithinOneFrameStillBeginsAndEnds) {
    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotClicks) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes from touches with this id. Counting them would report
    // the same finger twice, once as a touch and once as a click.
    down.button.which = SDL_TOUCH_MOUSEID;
    Send(down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.xrel = 50;
    Send(move);
    Frame();
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f);

    // The same events from a real mouse, id 0, do count.
    down.button.which = 0;
    down.button.x = 100;
    down.button.y = 60;
    Send(down);
    move.motion.which = 0;
    move.motion.x = 110;
    move.motion.y = 50;
    move.motion.xrel = 10;
    move.motion.yrel = -10;
    Send(move);
    Frame();
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_NEAR(state.GetAxis("Mouse X"), 2.0f, 1e-5f);  // 20 pixels x 0.1
    EXPECT_NEAR(state.GetAxis("Mouse Y"), 2.0f, 1e-5f);  // moved up
    // Window units double to pixels: x is 110 x 2 = 220, and y from the bottom is 720 - 50 x 2 =
    // 620.
    EXPECT_EQ(state.mousePosition, Vector2(220, 620));
    Frame();
    EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f);  // per frame, not accumulated
}

TEST_F(SdlInputTest, KeysCarryTheirCharactersAndLostFocusReleasesThem) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    Send(key);
    // SDL reports the key and its text as two events; within one frame they must join into a
    // single key event that carries both.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'R';
    Send(text);
    Frame();
    EXPECT_TRUE(state.GetKeyDown(Key::R));
    ASSERT_EQ(state.keyEvents.size(), 1u);
    EXPECT_EQ(state.keyEvents[0].key, Key::R);
    EXPECT_EQ(state.keyEvents[0].character, 'R');
    // No key-up is ever sent for R, so the loss of focus alone has to release it, or the key would
    // stay held.
    SDL_Event blur{};
    blur.type = SDL_WINDOWEVENT;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(blur);
    Frame();
    EXPECT_FALSE(state.GetKey(Key::R));
    EXPECT_TRUE(state.keyEvents.empty());
}

// Android's back arrow closes what Escape closes (adverts, pause panels).
TEST_F(SdlInputTest, EscapeAndTheBackArrowAreBothEscape) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = sym;
        Send(down);
        Frame();
        EXPECT_TRUE(state.GetKeyDown(Key::Escape)) << sym;
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        Send(up);
        Frame();
        // Escape must be up again by here, so that the next symbol's press starts from a released
        // key.
        Frame();
        EXPECT_FALSE(state.GetKey(Key::Escape)) << sym;
    }
}

// A window whose pixels may be gone asks for its next frame drawn whole (a still game leaves frames out).
TEST_F(SdlInputTest, HiddenOrMinimisedWindowsStopDrawingUntilShownOrRestored) {
    struct Case {
        Uint8 event;
        bool minimised, restored, redraw;
    };
    // Of these events, only minimising, hiding and the pointer entering ask for no redraw.
    // Restoring and showing also set restored, which undoes the minimised state.
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, true, false, false},
        {SDL_WINDOWEVENT_HIDDEN, true, false, false},
        {SDL_WINDOWEVENT_RESTORED, false, true, true},
        {SDL_WINDOWEVENT_SHOWN, false, true, true},
        {SDL_WINDOWEVENT_MOVED, false, false, true},
        {SDL_WINDOWEVENT_EXPOSED, false, false, true},
        {SDL_WINDOWEVENT_SIZE_CHANGED, false, false, true},
        {SDL_WINDOWEVENT_MAXIMIZED, false, false, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false, false, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, false, false, true},
        {SDL_WINDOWEVENT_ENTER, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        // A new report for each event keeps the flags of one row from leaking into the next.
        WindowEvents ev;
        input.Handle(e, ev);
        EXPECT_EQ(ev.minimised, c.minimised);
        EXPECT_EQ(ev.restored, c.restored);
        EXPECT_EQ(ev.redraw, c.redraw);
    }
}

}  // namespace
}  // namespace tg
