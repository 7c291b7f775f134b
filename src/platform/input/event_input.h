#pragma once
// The input layer that raw events enter: the window's backend (SDL) translates its events into InputEvents
// and applies them here, and so does an input script. Once per frame the engine's input phase calls Poll,
// which turns what was applied into the frame's snapshot:
//  - touches: pixels, origin bottom-left, small finger ids reused from 0, phases Began / Moved / Stationary
//    (did not move this frame) / Ended / Canceled (focus lost); a finger that goes down and up within one
//    frame shows Began, then Ended next frame;
//  - "Mouse X"/"Mouse Y": pixels moved this frame x 0.1 (y up positive); "Mouse ScrollWheel": 0.1 per notch;
//  - "Horizontal"/"Vertical" from A/D, W/S and the arrows, moving towards -1/0/1 at 3 units per real second
//    and jumping to 0 first when the direction reverses;
//  - held keys and mouse buttons (Key::Mouse0..2), key-down events with their characters, mouse position; a
//    key or button pressed and released between two frames shows held in the next frame, released after.
//
// Frames are counted by Poll: events applied before the n-th Poll are seen in frame n (the first is 1,
// matching the engine's frameCount). A queued script's events for frame n are applied at the start of the
// n-th Poll, after the window's events of that frame. An observer (the recorder) sees every applied event.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_event.h"

namespace tg {

// An event with the frame that sees it.
struct TimedInputEvent {
    int frame = 1;
    InputEvent event;
};

class EventInput : public InputBackend {
public:
    // The drawable's size in pixels, for turning top-left positions into bottom-left ones.
    void SetDrawableSize(int width, int height);
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    // Where the pointer is (top-left pixels).
    Vector2 pointer() const { return pointer_; }

    void Apply(const InputEvent& e);
    void Poll(InputState& state, float realSeconds) override;

    // Events to apply at the start of the Poll of their frame (sorted by frame, order kept within a frame).
    void QueueScript(std::vector<TimedInputEvent> events);
    size_t scriptEventsLeft() const { return script_.size() - scriptNext_; }

    // Called with every applied event and the frame it is seen in. Empty: none.
    using Observer = std::function<void(int frame, const InputEvent&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // The frame the next applied event is seen in.
    int nextFrame() const { return polls_ + 1; }

private:
    struct Finger {
        int64_t deviceId = 0;
        int id = 0;
        Vector2 position, reported;  // bottom-left
        bool began = false, moved = false, up = false, canceled = false, done = false;
    };
    Finger* FindFinger(int64_t deviceId);
    int FreeFingerId() const;
    Vector2 FromTopLeft(Vector2 p) const { return {p.x, static_cast<float>(drawableH_) - p.y}; }
    void SetKey(Key k, bool down);
    void ApplyTouch(const InputEvent& e);
    void FillTouches(InputState& state, float realSeconds);

    std::vector<Finger> fingers_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};  // went down since the last Poll
    std::vector<KeyEvent> events_;
    Vector2 pointer_;  // top-left
    Vector2 mouseDelta_;  // top-left (y down)
    float wheel_ = 0.0f;
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    int drawableW_ = 1280, drawableH_ = 720;
    int polls_ = 0;
    std::vector<TimedInputEvent> script_;
    size_t scriptNext_ = 0;
    Observer observer_;
};

// The axis value after one frame of keyboard smoothing: towards `target` (-1, 0 or 1) at 3 units per
// second, jumping to 0 first when `target` points the other way.
float SmoothAxis(float current, float target, float seconds);

}  // namespace tg
