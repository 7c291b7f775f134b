/*
 * Drains SDL's event queue and sorts it two ways: window matters become flags in WindowEvents for
 * the caller to act on, and keys, text, mouse and touch become InputEvents passed to Apply. Pump
 * must set the drawable size and scale before it handles events, because positions are converted
 * to drawable pixels. Nothing here clears a flag in `out`, so one that is already true stays true.
 */
#include "platform/app/sdl_input.h"

#include <SDL.h>

namespace tg {
namespace {

// The three ranges are mapped by offset: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. This
// needs the letters, digits and F1 to F12 to stay consecutive in Key. Keys without a counterpart
// give Key::None, which the callers drop.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // Android's back arrow acts as Escape
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// SDL numbers the middle button before the right one, while the indices here put right at 1 and
// middle at 2, so the number cannot simply be shifted. Other buttons give -1 and are ignored.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void SdlInput::Pump(WindowEvents& out, int windowW, int windowH, int drawableW, int drawableH) {
    SetDrawableSize(drawableW, drawableH);
    // Drawable pixels per window unit: a window 1280 wide with a drawable of 2560 gives 2. A
    // window size of 0 falls back to 1 and avoids a division by zero.
    scaleX_ = windowW > 0 ? static_cast<float>(drawableWidth()) / windowW : 1.0f;
    scaleY_ = windowH > 0 ? static_cast<float>(drawableHeight()) / windowH : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
}

void SdlInput::PointerTo(Vector2 p) {
    // Leaves out the event when the pointer is already there, so repeated positions add nothing to
    // the input.
    if (!(pointer() == p)) Apply(InputEvent::PointerAt(p));
}

void SdlInput::Handle(const SDL_Event& e, WindowEvents& out) {
    const float w = static_cast<float>(drawableWidth()), h = static_cast<float>(drawableHeight());
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.sizeChanged = out.redraw = true; break;
                // A hidden window is as good as minimised: nothing to draw for.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: out.minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: out.restored = out.redraw = true; break;
                // The system may have drawn over the window (uncovered, moved, a focus frame): a still
                // game that leaves its frames out must show its picture again.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.redraw = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.redraw = true;
                    Apply(InputEvent::Blur());
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            Key k = KeyFromSdl(e.key.keysym.sym);
            // A held key sends repeated key-down events; without the repeat test, holding F11
            // would keep asking for the toggle. F11 still goes on as a normal key below.
            if (k == Key::F11 && !e.key.repeat) out.toggleFullscreen = true;
            if (k != Key::None) Apply(InputEvent::KeyChange(k, true));
            break;
        }
        case SDL_KEYUP:
            if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::None) Apply(InputEvent::KeyChange(k, false));
            break;
        case SDL_TEXTINPUT:
            // Typed text comes as its own event, apart from the key changes, because layout and
            // input methods decide which characters a key press yields.
            Apply(InputEvent::Typed(e.text.text));
            break;
        case SDL_MOUSEMOTION: {
            // SDL can also report a touch as a made-up mouse event. Those are skipped here and for
            // buttons and wheel, since the finger events below already carry the touch and it
            // would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // `to` is the position after the motion and `by` the distance moved. With to = (100,
            // 50) and by = (4, 0), the pointer is first put at (96, 50), and the Motion event then
            // carries the remaining (4, 0).
            const Vector2 to = Pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const Vector2 by = Pixels(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            // In relative mode the pointer stays put while the motion goes on.
            PointerTo(to - by);
            if (!(by == Vector2{})) Apply(InputEvent::Motion(by));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0) break;
            // The pointer is moved before the button event, so the press or release is applied at
            // the place where it happened.
            PointerTo(Pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            Apply(InputEvent::Button(b, e.type == SDL_MOUSEBUTTONDOWN));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With a flipped ("natural") scroll direction SDL reports the opposite sign; negating
            // it gives the same sign convention for both settings.
            Apply(InputEvent::Wheel(
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const InputEventKind kind = e.type == SDL_FINGERDOWN     ? InputEventKind::TouchBegin
                                        : e.type == SDL_FINGERMOTION ? InputEventKind::TouchMove
                                                                     : InputEventKind::TouchEnd;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size and not by the window scale: x = 0.5 on a drawable 2560 wide is pixel
            // 1280. The finger's id goes along so that the begin, move and end of one touch can be
            // matched.
            Apply(InputEvent::Finger(kind, static_cast<int64_t>(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h}));
            break;
        }
        default:
            break;
    }
}

}  // namespace tg
