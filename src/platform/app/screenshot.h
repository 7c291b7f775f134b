#pragma once
// PNG writing for screenshots (CaptureScreenshot in platform/app/screen.h takes the picture). Platform-internal.
#include <string>

#include "platform/render/render_system.h"

namespace tg {

// Writes RGBA pixels as a PNG, making missing folders. False with the reason (as the system gives it:
// "Permission denied", "No space left on device") on failure; a half-written ordinary file is removed.
bool WritePng(const std::string& file, const Image& image, std::string& reason);

// Where a screenshot named `file` goes: absolute paths as given, relative ones under `dir`.
std::string ScreenshotPath(const std::string& dir, const std::string& file);

}  // namespace tg
