#pragma once
// Input for tests and the bot: frames of input played one per engine frame. When the queue is empty, the
// `held` frame repeats (its touches turn Stationary, since the fingers did not move).
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/input.h"

namespace tg {

struct InputFrame {
    std::vector<Touch> touches;
    StringMap<float> axes;
    std::vector<Key> keys;  // held this frame (mouse buttons are Key::Mouse0..2)
    Vector2 mousePosition;
};

class ScriptedInput final : public InputBackend {
public:
    void Push(InputFrame frame) { queue_.push_back(std::move(frame)); }
    // The state used whenever the queue is empty.
    void Hold(InputFrame frame) { held_ = std::move(frame); heldFresh_ = true; }
    void Clear() { queue_.clear(); held_ = {}; heldFresh_ = true; }
    size_t queued() const { return queue_.size(); }

    void Poll(InputState& state, float realSeconds) override;

private:
    std::deque<InputFrame> queue_;
    InputFrame held_;
    bool heldFresh_ = true;
};

}  // namespace tg
