#pragma once
// What the window runner plugs in behind platform/app/screen.h. Platform-internal.
#include <memory>

namespace tg {

class Engine;
class EngineSystem;

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    virtual void ApplyFrameRate(int framesPerSecond) = 0;
    virtual void ApplyCursor(bool visible, bool locked) = 0;
    virtual void ApplyResolution(int width, int height, bool fullscreen) = 0;
};

// The engine's screen state as the runner reads it; nullptr for an engine made without MakeEngine.
struct ScreenState {
    int targetFrameRate = 60;
    bool cursorVisible = true;
    bool cursorLocked = false;
    int width = 1280, height = 720;
    bool fullscreen = false;
    ScreenBackend* backend = nullptr;  // not owned; the runner's window
};
ScreenState* GetScreenState(const Engine& engine);
// The system that owns an engine's screen state (MakeEngine adds it first).
std::unique_ptr<EngineSystem> MakeScreenSystem(Engine& engine);

}  // namespace tg
