#include "platform/app/headless_runner.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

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
    auto t0 = std::chrono::steady_clock::now();
    int ran = 0;
    for (; ran < frames && !engine->quitRequested(); ++ran) engine->Step(options.dt);
    auto t1 = std::chrono::steady_clock::now();
    FinishGame(*engine, options);
    if (options.bench) {
        double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        std::printf("frames=%d ms_per_frame=%.4f peak_rss_mb=%.1f\n", ran, ran > 0 ? ms / ran : 0.0, PeakRssMb());
    }
    return 0;
}

}  // namespace tg
