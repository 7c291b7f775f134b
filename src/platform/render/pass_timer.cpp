/*
 * Adds up wall time per named pass over many frames and prints the averages. Start sets the clock,
 * each Stop charges the time since then to its pass, and EndFrame counts the frames Report divides
 * by. When switched off, none of them does any work.
 */
#include "platform/render/pass_timer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>

namespace tg {

PassTimer::PassTimer() {
    const char* v = std::getenv("TALLGRASS_PASS_TIMES");
    // Unset, empty and "0" all leave timing off.
    on_ = v && *v && std::string(v) != "0";
}

void PassTimer::Start() {
    if (!on_) return;
    glFinish();
    start_ = std::chrono::steady_clock::now();
}

void PassTimer::Stop(const char* pass) {
    if (!on_) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    ms_[pass] += std::chrono::duration<double, std::milli>(now - start_).count();
    // Restarting here lets passes run back to back, with one Stop after another and no new Start.
    start_ = now;
}

std::string PassTimer::Report() const {
    // No frames yet would mean dividing by zero below.
    if (!on_ || frames_ == 0) return {};
    std::vector<std::pair<std::string, double>> rows(ms_.begin(), ms_.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    double total = 0;
    for (auto& r : rows) total += r.second;
    std::string out = "pass times over " + std::to_string(frames_) + " frames (ms per frame):\n";
    char line[128];
    for (auto& r : rows) {
        std::snprintf(line, sizeof line, "  %-22s %7.2f\n", r.first.c_str(), r.second / frames_);
        out += line;
    }
    std::snprintf(line, sizeof line, "  %-22s %7.2f\n", "all passes", total / frames_);
    return out + line;
}

}  // namespace tg
