#pragma once
#include "platform/app/options.h"

namespace tg {

// Runs the game in an SDL window with an OpenGL 3.3 core context until it quits (or for options.frames
// frames). Registered as the "window" runner. Returns the process exit code.
int RunWindow(const AppOptions& options);

}  // namespace tg
