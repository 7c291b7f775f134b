#pragma once
// Input for a computer player, laid over whatever the real backend read this frame (the scripted input of
// headless runs or the SDL input of the window), so the game sees the bot exactly as it sees a player: as
// axes and held keys in the frame's InputState. It is an engine system: its FrameBegin runs right after the
// backend's Poll (frame phase 2), before any component reads input.
//
// Commands given during frame N take effect in frame N + 1, as a player's would. Axes are one-shot (mouse
// motion of one frame) and are added to the backend's values; held keys stay held until released, and a key
// that goes down raises its key-down event like a real key. Main thread only; any phase.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/input/input.h"

namespace tg {

class BotInput final : public EngineSystem {
public:
    // Adds `value` to axis `name` ("Mouse X", "Mouse Y", ...) in the next frame only.
    void AddAxis(const std::string& name, float value);
    // Holds or releases a key (mouse buttons are Key::Mouse0..2; "Fire1" is Key::Mouse0).
    void SetKey(Key key, bool held);
    bool keyHeld(Key key) const;
    // Puts the mouse at `position` (pixels, origin bottom-left) from the next frame on, over the device's.
    void SetMousePosition(Vector2 position);
    void ReleaseMouse();  // the device's mouse position again
    // Drops every pending axis, releases every key and the mouse position.
    void Clear();

    void FrameBegin(Engine& engine) override;

private:
    std::unordered_map<std::string, float> axes_;
    std::vector<Key> held_;
    bool mouseSet_ = false;
    Vector2 mouse_;
};

// The engine's bot input (made engines have it from the start, before every other system; a bare engine
// gets it on first use). Outside a frame or in any phase; the engine owns it.
BotInput& InstallBotInput(Engine& engine);

}  // namespace tg
