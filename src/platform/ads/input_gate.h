#pragma once
// Keeps the frame's input from the game while an overlay owns the screen. While blocking, the game sees no
// keys, axes, key events or touches (fingers it was following are cancelled once, so drag zones let go).
// Once the overlay is gone, what was still held when it went (the key that closed it, a finger still on
// the glass) stays hidden until it is let go, so the closing tap never reaches the game below.
// Runs in frame phase 2, after the input backend and the bot; platform code only.
#include <array>
#include <vector>

#include "platform/input/input.h"

namespace tg {

// The overlay's own view of the frame's input, taken before the game's is cleared.
struct OverlayPointer {
    int id = -1;         // -1: the mouse, else the finger id
    Vector2 position;    // GUI pixels (origin top-left)
    bool pressed = false, released = false, canceled = false;
};
struct OverlayInput {
    std::vector<OverlayPointer> pointers;
    bool back = false;  // Escape (Android's back arrives as Escape) went down
};

class InputGate {
public:
    // Reads this frame's real input for the overlay (screen height converts to GUI space).
    OverlayInput Read(const InputState& state, int screenHeight);
    // Clears the frame's input for the game (call while the overlay shows).
    void Block(InputState& state);
    // Hides what is still held from before (call while no overlay shows).
    void Filter(InputState& state);
    bool hiding() const;

private:
    std::array<bool, static_cast<size_t>(Key::Count)> realPrev_{};
    std::array<bool, static_cast<size_t>(Key::Count)> hiddenKeys_{};
    std::vector<int> hiddenFingers_;
    bool blocking_ = false;
};

}  // namespace tg
