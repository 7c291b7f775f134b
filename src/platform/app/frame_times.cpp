#include "platform/app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tg {

double FrameTimes::Percentile(double percent) const {
    if (ms_.empty()) return 0.0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least `percent` of the frames at or below it.
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameTimes::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "p50=%.4f p90=%.4f p99=%.4f max=%.4f", Percentile(50), Percentile(90),
                  Percentile(99), Percentile(100));
    return line;
}

}  // namespace tg
