#pragma once
#include "platform/app/options.h"
#include "platform/core/startup_marks.h"  // MsSinceLaunch, for --bench's first_frame_ms

namespace tg {

// Runs the game without window or sound for options.frames frames (600 if unset) of options.dt real
// seconds each, then exits. Returns the process exit code.
int RunHeadless(const AppOptions& options);

// Peak resident memory of this process in MB.
double PeakRssMb();


}  // namespace tg
