// The practice range played headless by the bot, one frame (1/60 s) per iteration: as shipped, and with
// its animals cloned over the terrain to 10, 100 and 1,000. The goal is under 1 ms a frame for the range,
// cost growing linearly with the animals, peak memory under 200 MB. Run one size per process for its own
// peak memory, e.g. --benchmark_filter='BM_RangeFrame/1000'. 3000 frames each: 50 s of game time, in which the
// bot takes only a few of the animals.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ballistics/animal_health.h"
#include "bot/bot_player.h"
#include "platform/app/bench_engine.h"
#include "platform/app/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/terrain.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_loader.h"
#include "shared/shared_state.h"

namespace {

using namespace tg;

// The range with `animals` animals (0: as shipped) and the bot, warmed up for a second.
std::unique_ptr<Engine> MakeRange(int animals) {
    game::ResetSharedState();
    auto engine = MakeBenchEngine();
    if (!LoadSceneFile(*engine, "scenes/range.json").empty()) return nullptr;
    engine->Step(1.0f / 60.0f);

    std::vector<GameObject*> herd;
    for (auto* h : engine->FindObjectsOfType<game::AnimalHealth>()) herd.push_back(h->gameObject());
    if (herd.empty()) return nullptr;
    if (animals > 0) {
        Terrain* ground = engine->FindObjectOfType<Terrain>();
        Random rnd(11);
        for (int i = static_cast<int>(herd.size()); i < animals; ++i) {
            Vector3 p{rnd.Range(-120.0f, 120.0f), 0.0f, rnd.Range(-40.0f, 160.0f)};
            p.y = ground ? ground->SampleHeight(p) : 0.0f;
            InstantiateObject(*engine, herd[static_cast<size_t>(i) % herd.size()], p,
                              Quaternion::Euler(0, rnd.Range(0.0f, 360.0f), 0));
        }
        for (size_t i = static_cast<size_t>(animals); i < herd.size(); ++i) engine->Destroy(herd[i]);
    }
    game::AddBotPlayer(*engine);
    for (int i = 0; i < 60; ++i) engine->Step(1.0f / 60.0f);
    return engine;
}

void BM_RangeFrame(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    auto engine = MakeRange(animals);
    if (!engine) {
        state.SkipWithError("the range scene did not load cleanly, or holds no animals");
        return;
    }
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    state.counters["animals"] = static_cast<double>(engine->FindObjectsOfType<game::AnimalHealth>().size());
    state.counters["objects"] = static_cast<double>(engine->objectCount());
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_RangeFrame)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
