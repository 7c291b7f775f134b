#pragma once
#include "platform/app/options.h"

namespace tg {

// Picks the runner the options ask for (scene check, headless, window) and runs it; the exit code.
int RunSelected(const AppOptions& options);

}  // namespace tg
