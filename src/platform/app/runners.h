#pragma once
// Runners by name. The headless runner is built in; the window runner and the scene checker register
// themselves from their own files, so adding a runner never touches this one.
#include "platform/app/options.h"

namespace tg {

using RunnerFn = int (*)(const AppOptions&);
// Names used: "window", "check-scenes", "build-navmeshes", "bench <suite>" (--bench <suite>). Returns true so
// it can initialise a static.
bool RegisterRunner(const char* name, RunnerFn fn);

// Picks the runner the options ask for (scene check, bench suite, headless, window) and runs it; the exit code.
int RunSelected(const AppOptions& options);

}  // namespace tg
