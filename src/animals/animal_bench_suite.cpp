// `tallgrass --bench animals`: the headless frame cost with 10, 40, 100, 300 and 1,000 moving animals on the
// practice range (living_range.h) in one run. Each count gets its own engine, warmed up for two seconds, then
// `--frames` frames (default 1200) of `--dt` (default 1/60 s) are timed one by one. One line per count, then
// each count's median against the median at 100 animals, and the run's peak memory.
#include <chrono>
#include <cstdio>
#include <vector>

#include "animals/living_range.h"
#include "platform/app/frame_times.h"
#include "platform/app/headless_runner.h"
#include "platform/app/runners.h"
#include "platform/core/log.h"

namespace game {
namespace {

constexpr int kCounts[] = {10, 40, 100, 300, 1000};
constexpr int kReference = 100;  // the count every median is compared with

struct CountRun {
    int animals = 0;
    tg::FrameTimes times;
    double meanMs = 0.0;
    double movedM = 0.0;
};

// Out of line so a profiler can take the timed frames alone (callgrind --toggle-collect=*TimeFrames*).
[[gnu::noinline]] void TimeFrames(tg::Engine& engine, float dt, int frames, CountRun& run) {
    run.times.Reserve(static_cast<size_t>(frames));
    double total = 0.0;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(dt);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        run.times.Add(ms);
        total += ms;
    }
    run.meanMs = frames > 0 ? total / frames : 0.0;
}

bool Measure(const tg::AppOptions& options, int frames, CountRun& run) {
    LivingRange range = MakeLivingRange(run.animals, options.contentDir, 120, options.dt);
    if (!range.engine) {
        tg::Log("tallgrass: --bench animals: the range scene did not load cleanly");
        return false;
    }
    TimeFrames(*range.engine, options.dt, frames, run);
    run.movedM = MeanDistanceMoved(range);
    return true;
}

int RunAnimalBench(const tg::AppOptions& options) {
    const int frames = options.frames >= 0 ? options.frames : 1200;
    std::vector<CountRun> runs;
    double reference = 0.0;
    for (int count : kCounts) {
        CountRun& run = runs.emplace_back();
        run.animals = count;
        if (!Measure(options, frames, run)) return 1;
        if (count == kReference) reference = run.times.Percentile(50);
    }
    for (const CountRun& run : runs) {
        const double median = run.times.Percentile(50);
        std::printf("animals=%d frames=%zu ms_per_frame=%.4f %s moved_m_mean=%.1f median_vs_%d=%.2f\n", run.animals,
                    run.times.count(), run.meanMs, run.times.Summary().c_str(), run.movedM, kReference,
                    reference > 0.0 ? median / reference : 0.0);
    }
    std::printf("peak_rss_mb=%.1f\n", tg::PeakRssMb());
    return 0;
}

[[maybe_unused]] const bool kRegistered = tg::RegisterRunner("bench animals", &RunAnimalBench);

}  // namespace
}  // namespace game
