#pragma once
// PNG writing for screenshots (CaptureScreenshot in platform/app/screen.h takes the picture). Platform-internal.
#include <string>

#include "platform/render/render_system.h"

namespace tg {

// Writes RGBA pixels as a PNG, making missing folders. False (with a log line) on failure.
bool WritePng(const std::string& file, const Image& image);

// Where a screenshot named `file` goes: absolute paths as given, relative ones under `dir`.
std::string ScreenshotPath(const std::string& dir, const std::string& file);

}  // namespace tg
