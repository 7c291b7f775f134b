/*
 * Plays one queued InputFrame per Poll into the engine's InputState, or repeats the held frame
 * once the queue is empty.
 */
#include "platform/input/scripted_input.h"

namespace tg {

void ScriptedInput::Poll(InputState& state, float realSeconds) {
    state.BeginFrame();
    InputFrame frame;
    if (!queue_.empty()) {
        frame = std::move(queue_.front());
        queue_.pop_front();
    } else {
        frame = held_;
        // A new held frame plays once with its phases as given; on later repeats Began and Moved
        // become Stationary with no delta, so one touch does not begin twice.
        if (!heldFresh_) {
            for (Touch& t : frame.touches) {
                if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
                t.deltaPosition = {};
            }
            held_.touches = frame.touches;
        }
        heldFresh_ = false;
    }
    state.held.fill(false);
    for (Key k : frame.keys) {
        state.held[static_cast<size_t>(k)] = true;
        if (!state.prevHeld[static_cast<size_t>(k)]) state.keyEvents.push_back({k, 0});
    }
    state.touches = std::move(frame.touches);
    for (Touch& t : state.touches) t.deltaTime = realSeconds;
    state.axes = std::move(frame.axes);
    state.mousePosition = frame.mousePosition;
}

}  // namespace tg
