/*
 * Runs a set number of frames without a window and, for a benchmark, prints their timings. The
 * automation opens first, since a failure there ends the run with code 2 before an engine exists;
 * it is then attached to the engine's event input ahead of set-up. Each Step is followed by the
 * automation's turn, and a failure there stops the loop. EndRun settles the final result, 0 or 1.
 */
#include "platform/app/headless_runner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/automation.h"
#include "platform/app/engine_setup.h"
#include "platform/app/frame_times.h"
#include "platform/app/game_setup.h"
#include "platform/core/log.h"
#include "platform/input/event_input.h"

namespace tg {

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200 MB.
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

int RunHeadless(const AppOptions& options) {
    Automation automation;
    std::string error;
    if (!automation.Open(options, error)) {
        Log("tallgrass: " + error);
        return 2;
    }
    EngineOptions eo = GameEngineOptions(options, /*headless=*/true);
    // The screen a window of --windowed WxH would have, so scripts and layouts match a windowed run.
    eo.info.screenWidth = options.width;
    eo.info.screenHeight = options.height;
    auto input = std::make_unique<EventInput>();
    // Taken before the move below empties `input`; the automation still needs the object.
    EventInput* events = input.get();
    events->SetDrawableSize(options.width, options.height);
    eo.input = std::move(input);
    auto engine = MakeEngine(std::move(eo));
    StartupMark("engine");
    automation.Attach(*engine, *events);
    const auto setUp = std::chrono::steady_clock::now();
    if (!SetUpGame(*engine, options)) return 1;
    StartupMark("game set up");
    // The first scene loads during set-up.
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - setUp).count();

    // Zero is a valid count: the loop is skipped, and a benchmark then prints ms_per_frame=0.0000
    // and first_frame_ms=-1.
    const int frames = options.frames >= 0 ? options.frames : 600;
    FrameTimes frameMs;
    if (options.bench) frameMs.Reserve(static_cast<size_t>(frames));
    auto t0 = std::chrono::steady_clock::now();
    int ran = 0;
    bool ok = true;
    double firstFrameMs = -1.0;
    // The increment comes after the body, so a frame that ends the run still counts: a failure in
    // the first frame leaves `ran` at 1.
    for (; ran < frames && !engine->quitRequested() && ok; ++ran) {
        if (!options.bench) {
            engine->Step(options.dt);
        } else {
            const auto f0 = std::chrono::steady_clock::now();
            engine->Step(options.dt);
            frameMs.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
            if (ran == 0) firstFrameMs = MsSinceLaunch();
        }
        if (ran == 0) {
            StartupDone();
            engine->store().SyncFromNowOn();
        }
        ok = automation.AfterFrame(*engine, error);
    }
    // Read before EndRun, so the closing writes stay out of ms_per_frame.
    auto t1 = std::chrono::steady_clock::now();
    ok = EndRun(*engine, options, automation, ran, ok, error);
    if (options.bench) {
        double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        std::printf("frames=%d ms_per_frame=%.4f %s load_ms=%.1f peak_rss_mb=%.1f first_frame_ms=%.0f\n", ran,
                    ran > 0 ? ms / ran : 0.0, frameMs.Summary().c_str(), loadMs, PeakRssMb(), firstFrameMs);
    }
    return ok ? 0 : 1;
}

}  // namespace tg
