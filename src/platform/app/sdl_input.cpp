#include "platform/app/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace tg {
namespace {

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

Key MouseButtonKey(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return Key::Mouse0;
        case SDL_BUTTON_RIGHT: return Key::Mouse1;
        case SDL_BUTTON_MIDDLE: return Key::Mouse2;
        default: return Key::None;
    }
}

}  // namespace

float SmoothAxis(float current, float target, float seconds) {
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    return Mathf::MoveTowards(current, target, 3.0f * seconds);
}

SdlInput::Finger* SdlInput::FindFinger(int64_t sdlId) {
    for (auto& f : fingers_)
        if (f.sdlId == sdlId && !f.up) return &f;
    return nullptr;
}

int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

void SdlInput::Pump(WindowEvents& out, int windowW, int windowH, int drawableW, int drawableH) {
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
    scaleX_ = windowW > 0 ? static_cast<float>(drawableW_) / windowW : 1.0f;
    scaleY_ = windowH > 0 ? static_cast<float>(drawableH_) / windowH : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
}

void SdlInput::Handle(const SDL_Event& e, WindowEvents& out) {
    auto set = [&](Key k, bool down) {
        if (k == Key::None) return;
        held_[static_cast<size_t>(k)] = down;
        if (down) pressed_[static_cast<size_t>(k)] = true;
    };
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.sizeChanged = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: out.minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED: out.restored = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released elsewhere would stay held for ever.
                    held_.fill(false);
                    for (auto& f : fingers_) f.canceled = true;
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            Key k = KeyFromSdl(e.key.keysym.sym);
            if (k == Key::F11 && !e.key.repeat) out.toggleFullscreen = true;
            set(k, true);
            events_.push_back({k, 0});
            break;
        }
        case SDL_KEYUP:
            set(KeyFromSdl(e.key.keysym.sym), false);
            break;
        case SDL_TEXTINPUT:
            for (const char* c = e.text.text; *c; ++c) {
                if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) > 0x7e) continue;
                // The character belongs to the key-down just before it.
                if (!events_.empty() && events_.back().character == 0 && events_.back().key != Key::None)
                    events_.back().character = *c;
                else
                    events_.push_back({Key::None, *c});
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {e.motion.x * scaleX_, drawableH_ - e.motion.y * scaleY_};
            mouseDelta_ += Vector2{e.motion.xrel * scaleX_, -e.motion.yrel * scaleY_};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {e.button.x * scaleX_, drawableH_ - e.button.y * scaleY_};
            set(MouseButtonKey(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            wheel_ += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN: {
            Finger f;
            f.sdlId = e.tfinger.fingerId;
            f.id = FreeFingerId();
            f.position = f.reported = {e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_};
            f.began = true;
            fingers_.push_back(f);
            break;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = {e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_};
                f->moved = true;
            }
            break;
        case SDL_FINGERUP:
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = {e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_};
                f->up = true;
            }
            break;
        default:
            break;
    }
}

void SdlInput::Poll(InputState& state, float realSeconds) {
    state.BeginFrame();
    // A press released before this frame still counts as held in it, so quick clicks and taps are not lost.
    for (size_t i = 0; i < held_.size(); ++i) state.held[i] = held_[i] || pressed_[i];
    pressed_.fill(false);
    state.keyEvents = std::move(events_);
    events_.clear();
    state.mousePosition = mouse_;
    state.axes["Mouse X"] = mouseDelta_.x * 0.1f;
    state.axes["Mouse Y"] = mouseDelta_.y * 0.1f;
    state.axes["Mouse ScrollWheel"] = wheel_ * 0.1f;
    mouseDelta_ = {};
    wheel_ = 0.0f;
    auto pressed = [&](Key a, Key b) { return held_[static_cast<size_t>(a)] || held_[static_cast<size_t>(b)]; };
    float h = (pressed(Key::D, Key::RightArrow) ? 1.0f : 0.0f) - (pressed(Key::A, Key::LeftArrow) ? 1.0f : 0.0f);
    float v = (pressed(Key::W, Key::UpArrow) ? 1.0f : 0.0f) - (pressed(Key::S, Key::DownArrow) ? 1.0f : 0.0f);
    horizontal_ = SmoothAxis(horizontal_, h, realSeconds);
    vertical_ = SmoothAxis(vertical_, v, realSeconds);
    state.axes["Horizontal"] = horizontal_;
    state.axes["Vertical"] = vertical_;

    state.touches.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.reported;
        t.deltaTime = realSeconds;
        if (f.canceled)
            t.phase = TouchPhase::Canceled;
        else if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.up)
            t.phase = TouchPhase::Ended;
        else
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        state.touches.push_back(t);
        f.reported = f.position;
        f.moved = false;
        // A finger lifted in the frame it began still shows Began now and Ended in the next frame.
        if (f.canceled)
            f.done = true;
        else if (f.began)
            f.began = false;
        else if (f.up)
            f.done = true;
    }
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.done; }),
                   fingers_.end());
    state.mousePresent = true;
}

}  // namespace tg
