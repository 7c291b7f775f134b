/*
 * Logs how long after process launch each start-up phase is reached. The first mark reads the time
 * since launch from the kernel, and later ones add steady-clock time to it. Marks share one
 * timeline under a lock until StartupDone closes it.
 */
#include "platform/core/startup_marks.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/log.h"

namespace tg {
namespace {

struct Timeline {
    bool on = std::getenv("TALLGRASS_STARTUP_TIMES") != nullptr;
    bool done = false;
    double launchToStart = -1.0;  // launch to `start`, read once: the kernel's clock has 10 ms steps
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double lastMs = 0.0;
    std::mutex lock;  // the window's opening thread marks too
};

Timeline& Line() {
    static Timeline t;
    return t;
}

}  // namespace

double MsSinceLaunch() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may itself contain spaces or parentheses, so the split is at the last
    // closing one.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    // The start time is field 22; the fields after the command's closing parenthesis begin at 3.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    const double startTicks = std::strtod(field.c_str(), nullptr);
    timespec now{};
    if (startTicks <= 0.0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // Start ticks count from boot, as CLOCK_BOOTTIME does. At 100 ticks a second, 5000 ticks is
    // 50000 ms, so a clock reading of 50120 ms gives 120.
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void StartupMark(const char* phase) {
    Timeline& t = Line();
    if (!t.on) return;
    std::lock_guard<std::mutex> hold(t.lock);
    if (t.done) return;
    if (t.launchToStart < 0.0) {
        t.start = std::chrono::steady_clock::now();
        t.launchToStart = MsSinceLaunch();
    }
    const double ms =
        t.launchToStart + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t.start).count();
    char line[160];
    std::snprintf(line, sizeof line, "startup: %-28s %7.1f ms (+%.1f)", phase, ms, ms - t.lastMs);
    Log(line);
    t.lastMs = ms;
}

void StartupDone() {
    // This runs before the lock is taken, since StartupMark locks the same non-recursive mutex,
    // and before `done` is set, so the last mark is still logged.
    StartupMark("first frame on screen");
    Timeline& t = Line();
    std::lock_guard<std::mutex> hold(t.lock);
    t.done = true;
}

}  // namespace tg
