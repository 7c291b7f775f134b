#pragma once
// One raw input event as a window delivers it, before the input layer turns the frame's events into an
// InputState. The window's events and input scripts both enter the input layer as these (EventInput::Apply),
// so a script is seen by every component exactly as real input is.
// Positions and motion are pixels of the drawable with the origin at the top-left corner, y down (the GUI's
// coordinates); the input layer converts them to the bottom-left origin of touches and the mouse.
#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace tg {

enum class InputEventKind {
    KeyDown,      // key
    KeyUp,        // key
    Text,         // text: printable characters typed (they belong to the key-down just before)
    MouseMove,    // delta: the pointer moves by it and the motion counts for the mouse axes
    MouseAt,      // position: the pointer is put there; no motion is counted
    MouseButton,  // button 0 left, 1 right, 2 middle; down
    MouseWheel,   // wheel: notches, away from the user positive
    TouchBegin,   // finger, position
    TouchMove,    // finger, position
    TouchEnd,     // finger, position
    FocusLost,    // the window lost the keyboard: keys are released, touches cancelled
};

struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    Key key = Key::None;
    std::string text;
    Vector2 position;
    Vector2 delta;
    int button = 0;
    bool down = false;
    float wheel = 0.0f;
    int64_t finger = 0;  // the device's finger id; the input layer hands out small ids from 0

    static InputEvent KeyChange(Key k, bool isDown) {
        InputEvent e;
        e.kind = isDown ? InputEventKind::KeyDown : InputEventKind::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent Typed(std::string s) {
        InputEvent e;
        e.kind = InputEventKind::Text;
        e.text = std::move(s);
        return e;
    }
    static InputEvent Motion(Vector2 d) {
        InputEvent e;
        e.kind = InputEventKind::MouseMove;
        e.delta = d;
        return e;
    }
    static InputEvent PointerAt(Vector2 p) {
        InputEvent e;
        e.kind = InputEventKind::MouseAt;
        e.position = p;
        return e;
    }
    static InputEvent Button(int b, bool isDown) {
        InputEvent e;
        e.kind = InputEventKind::MouseButton;
        e.button = b;
        e.down = isDown;
        return e;
    }
    static InputEvent Wheel(float notches) {
        InputEvent e;
        e.kind = InputEventKind::MouseWheel;
        e.wheel = notches;
        return e;
    }
    static InputEvent Finger(InputEventKind kind, int64_t id, Vector2 p) {
        InputEvent e;
        e.kind = kind;
        e.finger = id;
        e.position = p;
        return e;
    }
    static InputEvent Blur() {
        InputEvent e;
        e.kind = InputEventKind::FocusLost;
        return e;
    }
};

}  // namespace tg
