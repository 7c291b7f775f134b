#pragma once
// Frame times of a --bench run: each frame's own milliseconds, summarised as the median, the 90th and
// 99th percentiles and the slowest frame (nearest-rank percentiles).
#include <string>
#include <vector>

namespace tg {

class FrameTimes {
public:
    void Reserve(size_t frames) { ms_.reserve(frames); }
    void Add(double ms) { ms_.push_back(ms); }
    size_t count() const { return ms_.size(); }
    // "p50=... p90=... p99=... max=..." in milliseconds; zeros without frames.
    std::string Summary() const;
    // The nearest-rank percentile (0..100) of the frames so far; 0 without frames.
    double Percentile(double percent) const;

private:
    std::vector<double> ms_;
};

}  // namespace tg
