#pragma once
// The screen as game code sees it: requested frame rate, cursor, resolution, quitting and screenshots.
// Backed by the window when there is one; in headless runs the calls only record what was asked (so tests
// can read it back) and screenshots are refused with a log line. Any phase, main thread.
#include <functional>
#include <string>

namespace tg {

class Engine;

// Frames per second the window should aim for. 3000 or more means no cap (and no vsync); the default is 60.
void SetTargetFrameRate(Engine& engine, int framesPerSecond);
int TargetFrameRate(const Engine& engine);

void SetCursorVisible(Engine& engine, bool visible);
bool CursorVisible(const Engine& engine);
// A locked cursor stays in the window and reports motion only (relative mouse mode).
void SetCursorLocked(Engine& engine, bool locked);
bool CursorLocked(const Engine& engine);

// Window size in screen units (the drawable may be larger on high-DPI displays) and full-screen state.
void SetResolution(Engine& engine, int width, int height, bool fullscreen);
bool IsFullScreen(const Engine& engine);

// Ends the run after the current frame.
void QuitApplication(Engine& engine);

// Saves this frame as a PNG at `superSize` (1..8) times the drawable size, at the end of the frame.
// A relative `file` goes into ScreenshotsDir; folders are made as needed. False when it cannot be taken
// (headless run, bad size); a failure to write is logged when it happens. `written`, when given, hears the
// outcome once the file is written: the path and "" or the reason it could not be.
using ScreenshotWritten = std::function<void(const std::string& path, const std::string& error)>;
bool CaptureScreenshot(Engine& engine, const std::string& file, int superSize = 1, ScreenshotWritten written = {});
// $XDG_PICTURES_DIR/tallgrass when that is set, else <data dir>/screenshots.
std::string ScreenshotsDir(const Engine& engine);

}  // namespace tg
