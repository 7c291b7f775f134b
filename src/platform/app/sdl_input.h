#pragma once
// The window's input backend: SDL events into the engine's InputState. The window runner calls Pump before
// each frame (it reads every pending SDL event and hands window events back), then the engine's input phase
// calls Poll, which turns what was pumped into this frame's snapshot:
//  - touches from SDL finger events: pixels (normalised position x drawable size), origin bottom-left, small
//    finger ids reused from 0, phases Began / Moved / Stationary (did not move this frame) / Ended / Canceled
//    (window lost focus); a finger that goes down and up within one frame shows Began, then Ended next frame;
//  - "Mouse X"/"Mouse Y": drawable pixels moved this frame x 0.1 (y up positive); "Mouse ScrollWheel": 0.1
//    per notch; SDL's mouse events made from touches are ignored (the GUI treats touches as a pointer);
//  - "Horizontal"/"Vertical" from A/D, W/S and the arrows, moving towards -1/0/1 at 3 units per real second
//    and jumping to 0 first when the direction reverses;
//  - held keys and mouse buttons (Key::Mouse0..2), key-down events with their characters, mouse position; a
//    key or button pressed and released between two frames shows held in the next frame, released after.
// Platform-internal.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/input.h"

union SDL_Event;

namespace tg {

struct WindowEvents {
    bool quit = false;
    bool toggleFullscreen = false;  // F11
    bool sizeChanged = false;
    bool minimised = false, restored = false;
};

class SdlInput final : public InputBackend {
public:
    // Reads every pending SDL event. `drawableW/H` and the window size convert window units to pixels.
    void Pump(WindowEvents& out, int windowW, int windowH, int drawableW, int drawableH);
    void Poll(InputState& state, float realSeconds) override;

    // One event, as Pump does; for callers that pump SDL themselves.
    void Handle(const SDL_Event& e, WindowEvents& out);

private:
    struct Finger {
        int64_t sdlId = 0;
        int id = 0;
        Vector2 position, reported;
        bool began = false, moved = false, up = false, canceled = false, done = false;
    };
    Finger* FindFinger(int64_t sdlId);
    int FreeFingerId() const;

    std::vector<Finger> fingers_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};  // went down since the last Poll
    std::vector<KeyEvent> events_;
    Vector2 mouse_;
    Vector2 mouseDelta_;
    float wheel_ = 0.0f;
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int drawableW_ = 1, drawableH_ = 1;
};

// The axis value after one frame of keyboard smoothing: towards `target` (-1, 0 or 1) at 3 units per
// second, jumping to 0 first when `target` points the other way.
float SmoothAxis(float current, float target, float seconds);

}  // namespace tg
