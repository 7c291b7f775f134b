// Living animals on the practice range, one headless 1/60 s frame per iteration: the range's own animals
// replaced by N moving ones (animals/living_range.h), a third each herd walkers, runners and roamers.
// Counters: median and 99th-percentile frame time (ms), peak memory, how far the animals got. Goal: with
// 40 animals a median under 0.5 ms and a P99 under twice the median, the cost linear in N. One size per
// process for its own peak memory: --benchmark_filter='BM_MovingAnimals/1000'. The game runs the same
// scene for every count in one go: `tallgrass --bench animals`.
#include <benchmark/benchmark.h>

#include <chrono>

#include "animals/living_range.h"
#include "platform/app/frame_times.h"
#include "platform/app/headless_runner.h"

namespace {

void BM_MovingAnimals(benchmark::State& state) {
    game::LivingRange range = game::MakeLivingRange(static_cast<int>(state.range(0)));
    if (!range.engine) {
        state.SkipWithError("the range scene did not load cleanly");
        return;
    }
    tg::FrameTimes times;
    times.Reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        range.engine->Step(1.0f / 60.0f);
        times.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["moved_m_mean"] = game::MeanDistanceMoved(range);
    state.counters["p50_ms"] = times.Percentile(50);
    state.counters["p99_ms"] = times.Percentile(99);
    state.counters["animals"] = static_cast<double>(range.animals.size());
    state.counters["peak_rss_mb"] = tg::PeakRssMb();
}
BENCHMARK(BM_MovingAnimals)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
