#pragma once
// The window's input backend: SDL events translated into InputEvents and applied to the input layer
// (platform/input/event_input.h says what a frame's snapshot holds). The window runner calls Pump before
// each frame (it reads every pending SDL event and hands window events back); the engine's input phase then
// calls Poll. Window units are scaled to drawable pixels; SDL's mouse events made from touches are ignored
// (the GUI treats touches as a pointer). Platform-internal.
#include "platform/input/event_input.h"

union SDL_Event;

namespace tg {

struct WindowEvents {
    bool quit = false;
    bool toggleFullscreen = false;  // F11
    bool sizeChanged = false;
    bool minimised = false, restored = false;
    // The window's pixels may be gone (uncovered, shown again, resized, focus moved): draw the next frame whole.
    bool redraw = false;
};

class SdlInput final : public EventInput {
public:
    // Reads every pending SDL event. `drawableW/H` and the window size convert window units to pixels.
    void Pump(WindowEvents& out, int windowW, int windowH, int drawableW, int drawableH);

    // One event, as Pump does; for callers that pump SDL themselves.
    void Handle(const SDL_Event& e, WindowEvents& out);

private:
    Vector2 Pixels(float x, float y) const { return {x * scaleX_, y * scaleY_}; }
    // Puts the pointer where SDL says it is before a button or motion event, when it is elsewhere.
    void PointerTo(Vector2 p);

    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace tg
