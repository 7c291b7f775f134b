/*
 * Holds what game code last asked of the screen and passes each change on to the window, if one is
 * attached. Each setter finds the ScreenState through the engine's services, records the value,
 * then calls the backend; the getters read the record and never ask the backend. Without a backend
 * the record alone changes, and without a ScreenState the setters do nothing while the getters
 * return defaults.
 */
#include "platform/app/screen.h"

#include <algorithm>

#include "platform/app/screen_backend.h"
#include "platform/core/engine.h"

namespace tg {
namespace {

// Owns the screen state for its engine and publishes it as a service.
class ScreenSystem final : public EngineSystem {
public:
    // The service is a plain pointer into this object, so the state can be used only as long as
    // the system lives and stays in place.
    explicit ScreenSystem(Engine& e) { e.SetService(&state); }
    ScreenState state;
};

}  // namespace

std::unique_ptr<EngineSystem> MakeScreenSystem(Engine& engine) { return std::make_unique<ScreenSystem>(engine); }

ScreenState* GetScreenState(const Engine& engine) { return engine.service<ScreenState>(); }

void SetTargetFrameRate(Engine& engine, int fps) {
    if (ScreenState* s = GetScreenState(engine)) {
        s->targetFrameRate = fps;
        if (s->backend) s->backend->ApplyFrameRate(fps);
    }
}
int TargetFrameRate(const Engine& engine) {
    const ScreenState* s = GetScreenState(engine);
    // The fallback repeats the default in ScreenState; change both together.
    return s ? s->targetFrameRate : 60;
}

void SetCursorVisible(Engine& engine, bool visible) {
    if (ScreenState* s = GetScreenState(engine)) {
        s->cursorVisible = visible;
        // The backend takes both cursor flags at once, so the unchanged one is sent along from the
        // record.
        if (s->backend) s->backend->ApplyCursor(s->cursorVisible, s->cursorLocked);
    }
}
bool CursorVisible(const Engine& engine) {
    const ScreenState* s = GetScreenState(engine);
    return s ? s->cursorVisible : true;
}

void SetCursorLocked(Engine& engine, bool locked) {
    if (ScreenState* s = GetScreenState(engine)) {
        s->cursorLocked = locked;
        if (s->backend) s->backend->ApplyCursor(s->cursorVisible, s->cursorLocked);
    }
}
bool CursorLocked(const Engine& engine) {
    const ScreenState* s = GetScreenState(engine);
    return s && s->cursorLocked;
}

void SetResolution(Engine& engine, int width, int height, bool fullscreen) {
    ScreenState* s = GetScreenState(engine);
    // A size out of range is dropped whole: neither the record nor the full-screen flag changes.
    if (!s || width < 64 || height < 64 || width > 16384 || height > 16384) return;
    s->width = width;
    s->height = height;
    s->fullscreen = fullscreen;
    if (s->backend) s->backend->ApplyResolution(width, height, fullscreen);
}
bool IsFullScreen(const Engine& engine) {
    const ScreenState* s = GetScreenState(engine);
    return s && s->fullscreen;
}

void QuitApplication(Engine& engine) { engine.Quit(); }

}  // namespace tg
