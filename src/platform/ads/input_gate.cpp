#include "platform/ads/input_gate.h"

#include <algorithm>

namespace tg {
namespace {
constexpr size_t kMouse0 = static_cast<size_t>(Key::Mouse0);
constexpr size_t kEscape = static_cast<size_t>(Key::Escape);
}  // namespace

OverlayInput InputGate::Read(const InputState& state, int screenHeight) {
    OverlayInput out;
    const float h = static_cast<float>(screenHeight);
    if (state.mousePresent) {
        OverlayPointer m;
        m.position = {state.mousePosition.x, h - state.mousePosition.y};
        m.pressed = state.held[kMouse0] && !realPrev_[kMouse0];
        m.released = !state.held[kMouse0] && realPrev_[kMouse0];
        out.pointers.push_back(m);
    }
    for (const Touch& t : state.touches) {
        OverlayPointer p;
        p.id = t.fingerId;
        p.position = {t.position.x, h - t.position.y};
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
        out.pointers.push_back(p);
    }
    out.back = state.held[kEscape] && !realPrev_[kEscape];
    realPrev_ = state.held;
    return out;
}

void InputGate::Block(InputState& state) {
    for (size_t i = 0; i < hiddenKeys_.size(); ++i) hiddenKeys_[i] = hiddenKeys_[i] || state.held[i];
    state.held.fill(false);
    state.prevHeld.fill(false);  // no key edges at all while blocked
    state.keyEvents.clear();
    state.axes.clear();
    for (const Touch& t : state.touches)
        if (std::find(hiddenFingers_.begin(), hiddenFingers_.end(), t.fingerId) == hiddenFingers_.end())
            hiddenFingers_.push_back(t.fingerId);
    if (!blocking_) {
        // Fingers the game was following are let go once; after that it sees none. A finger that only
        // touched down now belongs to the overlay.
        std::erase_if(state.touches, [](const Touch& t) { return t.phase == TouchPhase::Began; });
        for (Touch& t : state.touches) t.phase = TouchPhase::Canceled;
    } else {
        state.touches.clear();
    }
    blocking_ = true;
}

void InputGate::Filter(InputState& state) {
    blocking_ = false;
    for (size_t i = 0; i < hiddenKeys_.size(); ++i) {
        if (!hiddenKeys_[i]) continue;
        state.prevHeld[i] = false;
        if (!state.held[i]) {
            hiddenKeys_[i] = false;  // let go: from the next press on the game sees it again
            continue;
        }
        state.held[i] = false;
        const Key k = static_cast<Key>(i);
        std::erase_if(state.keyEvents, [k](const KeyEvent& e) { return e.key == k; });
    }
    std::erase_if(state.touches, [this](const Touch& t) {
        auto it = std::find(hiddenFingers_.begin(), hiddenFingers_.end(), t.fingerId);
        if (it == hiddenFingers_.end()) return false;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || t.phase == TouchPhase::Began)
            hiddenFingers_.erase(it);
        // A finger id that begins again is a new touch: the game sees it.
        return t.phase != TouchPhase::Began;
    });
}

bool InputGate::hiding() const {
    return blocking_ || !hiddenFingers_.empty() ||
           std::any_of(hiddenKeys_.begin(), hiddenKeys_.end(), [](bool b) { return b; });
}

}  // namespace tg
