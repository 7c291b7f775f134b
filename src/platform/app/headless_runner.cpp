#include "platform/app/headless_runner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/app/engine_setup.h"
#include "platform/app/game_setup.h"
#include "platform/core/log.h"
#include "platform/input/scripted_input.h"

namespace tg {

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

int RunHeadless(const AppOptions& options) {
    EngineOptions eo = GameEngineOptions(options, /*headless=*/true);
    eo.input = std::make_unique<ScriptedInput>();
    auto engine = MakeEngine(std::move(eo));
    if (!SetUpGame(*engine, options)) return 1;

    const int frames = options.frames >= 0 ? options.frames : 600;
    std::vector<double> frameMs;
    if (options.bench) frameMs.reserve(static_cast<size_t>(frames));
    auto t0 = std::chrono::steady_clock::now();
    int ran = 0;
    for (; ran < frames && !engine->quitRequested(); ++ran) {
        if (!options.bench) {
            engine->Step(options.dt);
            continue;
        }
        const auto f0 = std::chrono::steady_clock::now();
        engine->Step(options.dt);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
    }
    auto t1 = std::chrono::steady_clock::now();
    FinishGame(*engine, options);
    if (options.bench) {
        double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        std::sort(frameMs.begin(), frameMs.end());
        auto at = [&](size_t percent) { return frameMs.empty() ? 0.0 : frameMs[frameMs.size() * percent / 100]; };
        std::printf("frames=%d ms_per_frame=%.4f p50=%.4f p99=%.4f peak_rss_mb=%.1f\n", ran, ran > 0 ? ms / ran : 0.0,
                    at(50), at(99), PeakRssMb());
    }
    return 0;
}

}  // namespace tg
