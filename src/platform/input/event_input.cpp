/*
 * Gathers raw events between frames and turns them into one snapshot per Poll. Apply updates the
 * running state at once; Poll first sends due script events through the same Apply, then copies
 * the state out. Held keys, pointer, fingers and smoothed axes live on across frames, while
 * presses, key events, mouse motion and wheel are emptied by each Poll. A finger stays in the list
 * until its Ended or Canceled phase has been reported once.
 */
#include "platform/input/event_input.h"

#include <algorithm>

namespace tg {

// A negative product means the value and target lie on opposite sides: 0.5 towards -1 over 0.1 s
// drops to 0, then reaches -0.3. With target 0 there is no jump, so 0.5 eases to 0.2 in the same
// time.
float SmoothAxis(float current, float target, float seconds) {
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    return Mathf::MoveTowards(current, target, 3.0f * seconds);
}

// The height is used when positions are flipped: touches flip as they are applied, the pointer
// only in Poll. A resize between the two therefore affects the pointer but not touches already
// stored.
void EventInput::SetDrawableSize(int width, int height) {
    drawableW_ = std::max(1, width);
    drawableH_ = std::max(1, height);
}

// Lifted and cancelled fingers are skipped because they stay listed until reported. A device may
// reuse an id before then, and its new events must reach the new finger.
EventInput::Finger* EventInput::FindFinger(int64_t deviceId) {
    for (auto& f : fingers_)
        if (f.deviceId == deviceId && !f.up && !f.canceled) return &f;
    return nullptr;
}

// Gives the smallest id not in the list: with 0 and 2 taken, 1. A lifted finger holds its id until
// it is erased.
int EventInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

// Key::None is ignored, since a held entry for it would make anyKey true. A release leaves
// `pressed_` set, which is how a quick press survives until Poll.
void EventInput::SetKey(Key k, bool down) {
    if (k == Key::None) return;
    held_[static_cast<size_t>(k)] = down;
    if (down) pressed_[static_cast<size_t>(k)] = true;
}

// Replaces any script still queued. Events stamped for frames already past are not dropped; the
// next Poll applies them.
void EventInput::QueueScript(std::vector<TimedInputEvent> events) {
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    script_ = std::move(events);
    scriptNext_ = 0;
}

void EventInput::Apply(const InputEvent& e) {
    if (observer_) observer_(nextFrame(), e);
    switch (e.kind) {
        case InputEventKind::KeyDown:
            SetKey(e.key, true);
            events_.push_back({e.key, 0});
            break;
        case InputEventKind::KeyUp:
            SetKey(e.key, false);
            break;
        case InputEventKind::Text:
            // Works byte by byte, so the bytes of non-ASCII UTF-8 characters are dropped. After a
            // key-down for A, the text "ab" puts 'a' into that event and adds a separate one for
            // 'b' with Key::None.
            for (char c : e.text) {
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) continue;
                // The character belongs to the key-down just before it.
                if (!events_.empty() && events_.back().character == 0 && events_.back().key != Key::None)
                    events_.back().character = c;
                else
                    events_.push_back({Key::None, c});
            }
            break;
        case InputEventKind::MouseMove:
            pointer_ += e.delta;
            mouseDelta_ += e.delta;
            break;
        case InputEventKind::MouseAt:
            pointer_ = e.position;
            break;
        case InputEventKind::MouseButton:
            // The range check keeps the sum within Mouse0 to Mouse2; other buttons are ignored.
            if (e.button >= 0 && e.button < 3)
                SetKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + e.button), e.down);
            break;
        case InputEventKind::MouseWheel:
            wheel_ += e.wheel;
            break;
        case InputEventKind::TouchBegin:
        case InputEventKind::TouchMove:
        case InputEventKind::TouchEnd:
            ApplyTouch(e);
            break;
        case InputEventKind::FocusLost:
            // Keys released elsewhere would stay held for ever.
            held_.fill(false);
            // FindFinger passes over cancelled fingers, so later moves or lifts of these have no
            // effect until a new TouchBegin.
            for (auto& f : fingers_) f.canceled = true;
            break;
    }
}

void EventInput::ApplyTouch(const InputEvent& e) {
    const Vector2 p = FromTopLeft(e.position);
    if (e.kind == InputEventKind::TouchBegin) {
        Finger f;
        f.deviceId = e.finger;
        f.id = FreeFingerId();
        // Both start at the same point, so the first report has no movement unless the finger
        // moves before Poll.
        f.position = f.reported = p;
        f.began = true;
        fingers_.push_back(f);
        return;
    }
    Finger* f = FindFinger(e.finger);
    if (!f) return;
    f->position = p;
    if (e.kind == InputEventKind::TouchMove) f->moved = true;
    else f->up = true;
}

void EventInput::Poll(InputState& state, float realSeconds) {
    // Applied before the count moves on, so the observer sees them stamped with this frame.
    while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= nextFrame())
        Apply(script_[scriptNext_++].event);
    ++polls_;

    // Must run before `held` is overwritten, as it saves the old values for the down and up tests.
    state.BeginFrame();
    // A press released before this frame still counts as held in it, so quick clicks and taps are not lost.
    for (size_t i = 0; i < held_.size(); ++i) state.held[i] = held_[i] || pressed_[i];
    pressed_.fill(false);
    state.keyEvents = std::move(events_);
    events_.clear();
    state.mousePosition = FromTopLeft(pointer_);
    state.axes["Mouse X"] = mouseDelta_.x * 0.1f;
    // Raw motion has y down, so the sign flips: 20 pixels upwards is a delta of -20 and reads 2.0.
    state.axes["Mouse Y"] = -mouseDelta_.y * 0.1f;
    state.axes["Mouse ScrollWheel"] = wheel_ * 0.1f;
    mouseDelta_ = {};
    wheel_ = 0.0f;
    // Reads `held_` alone, so a key pressed and released between two Polls does not move the axes.
    // Opposite keys cancel to 0.
    auto pressed = [&](Key a, Key b) { return held_[static_cast<size_t>(a)] || held_[static_cast<size_t>(b)]; };
    float h = (pressed(Key::D, Key::RightArrow) ? 1.0f : 0.0f) - (pressed(Key::A, Key::LeftArrow) ? 1.0f : 0.0f);
    float v = (pressed(Key::W, Key::UpArrow) ? 1.0f : 0.0f) - (pressed(Key::S, Key::DownArrow) ? 1.0f : 0.0f);
    horizontal_ = SmoothAxis(horizontal_, h, realSeconds);
    vertical_ = SmoothAxis(vertical_, v, realSeconds);
    state.axes["Horizontal"] = horizontal_;
    state.axes["Vertical"] = vertical_;
    FillTouches(state, realSeconds);
    state.mousePresent = true;
}

void EventInput::FillTouches(InputState& state, float realSeconds) {
    state.touches.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the last reported position, so several moves within one frame add up.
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
}

}  // namespace tg
