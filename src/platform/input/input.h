#pragma once
// Input as game code reads it, one snapshot per frame. A backend (SDL in the window, scripted in tests)
// fills it in frame phase 2. Touch positions are pixels with the origin at the bottom-left corner; the mouse
// position too. Axes: "Mouse X", "Mouse Y", "Horizontal", "Vertical", "Mouse ScrollWheel".
// Buttons: "Fire1" (left mouse / left ctrl), "Fire2" (right mouse / left alt), "Jump" (space).
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/string_map.h"

namespace tg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};
const char* KeyName(Key k);
// The key KeyName spells so ("Escape", "A", "Alpha1", "Mouse0"), or Key::None.
Key KeyFromName(std::string_view name);

// A key-down event of this frame, in order, for the GUI pass.
struct KeyEvent {
    Key key = Key::None;
    char character = 0;  // printable character, 0 if none
};

class InputState {
public:
    // Touches of this frame.
    int touchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int i) const { return touches.at(static_cast<size_t>(i)); }

    // Named axes; an unknown name reads 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    // Named buttons; an unknown name reads false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    bool GetKey(Key k) const { return held[Index(k)]; }
    bool GetKeyDown(Key k) const { return held[Index(k)] && !prevHeld[Index(k)]; }
    bool GetKeyUp(Key k) const { return !held[Index(k)] && prevHeld[Index(k)]; }
    bool anyKey() const;
    bool anyKeyDown() const;

    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && GetKey(MouseKey(b)); }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && GetKeyDown(MouseKey(b)); }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && GetKeyUp(MouseKey(b)); }
    Vector2 mousePosition;  // pixels, origin bottom-left
    bool mousePresent = true;

    // --- written by backends ---------------------------------------------------------------------
    std::vector<Touch> touches;
    StringMap<float> axes;
    std::array<bool, static_cast<size_t>(Key::Count)> held{};
    std::array<bool, static_cast<size_t>(Key::Count)> prevHeld{};
    std::vector<KeyEvent> keyEvents;
    // Starts a frame: remembers what was held, clears per-frame data.
    void BeginFrame();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static Key MouseKey(int b) { return static_cast<Key>(static_cast<int>(Key::Mouse0) + b); }
};

// Fills the input state each frame (phase 2).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll(InputState& state, float realSeconds) = 0;
};

}  // namespace tg
