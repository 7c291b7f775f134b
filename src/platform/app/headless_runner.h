#pragma once
#include "platform/app/options.h"

namespace tg {

// Runs the game without window or sound for options.frames frames (600 if unset) of options.dt real
// seconds each, then exits. Returns the process exit code.
int RunHeadless(const AppOptions& options);

// Peak resident memory of this process in MB.
double PeakRssMb();

// Milliseconds since this process was started (from the kernel's record: 10 ms steps), for --bench's
// first_frame_ms; -1 when it cannot be read.
double MsSinceLaunch();

}  // namespace tg
