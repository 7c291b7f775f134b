#pragma once
// The start-up timeline: with TALLGRASS_STARTUP_TIMES set in the environment, each mark logs
// "startup: <phase> <ms since launch> (+<ms since the previous mark>)" until the first frame is on screen,
// so a slow launch shows which phase holds it. Off, a mark costs one flag test. Any thread.
namespace tg {

// Milliseconds since this process was started (from the kernel's record: 10 ms steps); -1 when it cannot
// be read.
double MsSinceLaunch();

void StartupMark(const char* phase);

// The last mark: the first frame is on screen; later marks log nothing.
void StartupDone();

}  // namespace tg
