#include "platform/app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tg {

namespace {

// Nearest rank in sorted times: the smallest value with at least `percent` of the frames at or below it.
double NearestRank(const std::vector<double>& sorted, double percent) {
    if (sorted.empty()) return 0.0;
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::vector<double> Sorted(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms;
}

}  // namespace

double FrameTimes::Percentile(double percent) const { return NearestRank(Sorted(ms_), percent); }

std::string FrameTimes::Summary() const {
    const std::vector<double> sorted = Sorted(ms_);  // once for all four figures
    char line[160];
    std::snprintf(line, sizeof line, "p50=%.4f p90=%.4f p99=%.4f max=%.4f", NearestRank(sorted, 50),
                  NearestRank(sorted, 90), NearestRank(sorted, 99), NearestRank(sorted, 100));
    return line;
}

}  // namespace tg
