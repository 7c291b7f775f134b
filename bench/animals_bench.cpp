// Living animals on the practice range, one headless 1/60 s frame per iteration: the range's own animals
// replaced by N moving ones, a third each walkers (the herd's patrol), runners (shuttling between the den's
// two safety points on the navmesh) and roamers. Counters: median and 99th-percentile frame time (ms) and
// peak memory. Goal: with 40 animals a median under 0.5 ms and a P99 under twice the median, the cost
// linear in N. One size per process for its own peak memory: --benchmark_filter='BM_MovingAnimals/1000'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "animals/activation_nev.h"
#include "ballistics/animal_health.h"
#include "platform/app/engine_setup.h"
#include "platform/app/game_setup.h"
#include "platform/app/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/terrain.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_data.h"
#include "platform/store/store.h"
#include "shared/shared_state.h"

namespace {

using namespace tg;

TemplateRef Template(Engine& engine, const char* name) {
    std::string error;
    TemplateRef ref;
    ref.data = LoadTemplate(engine.info().contentDir, name, error);
    ref.path = name;
    return ref;
}

// The range with its animals removed and `animals` moving ones placed over the valley, warmed up.
std::unique_ptr<Engine> MakeLivingRange(int animals) {
    game::ResetSharedState();
    EngineOptions o;
    o.info.headless = true;
    o.info.contentDir = ResolveContentDir("");
    o.store = OpenMemoryStore();
    o.input = std::make_unique<ScriptedInput>();
    auto engine = MakeEngine(std::move(o));
    if (!LoadSceneFile(*engine, "scenes/range.json").empty()) return nullptr;
    engine->Step(1.0f / 60.0f);
    for (auto* h : engine->FindObjectsOfType<game::AnimalHealth>()) engine->Destroy(h->gameObject());
    if (auto* keeper = engine->Find("SlotKeeper")) engine->Destroy(keeper);
    engine->Step(1.0f / 60.0f);

    const TemplateRef kinds[] = {Template(*engine, "@templates/stag_herd"), Template(*engine, "@templates/wolf_shuttle"),
                                 Template(*engine, "@templates/fox_roamer")};
    Terrain* ground = engine->FindObjectOfType<Terrain>();
    Random rnd(5);
    for (int i = 0; i < animals; ++i) {
        Vector3 p{rnd.Range(-60.0f, 80.0f), 0.0f, rnd.Range(0.0f, 100.0f)};
        p.y = ground ? ground->SampleHeight(p) : 0.0f;
        GameObject* a = Instantiate(*engine, kinds[i % 3], p, Quaternion::identity());
        // Runners run from the start: their switch goes before it first runs.
        if (auto* sw = a ? a->GetComponent<game::activation_nevInstan>() : nullptr) engine->Destroy(sw);
    }
    for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60.0f);
    return engine;
}

void BM_MovingAnimals(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    auto engine = MakeLivingRange(animals);
    if (!engine) {
        state.SkipWithError("the range scene did not load cleanly");
        return;
    }
    std::vector<Ref<GameObject>> movers;
    std::vector<Vector3> from;
    for (auto* h : engine->FindObjectsOfType<game::AnimalHealth>()) {
        movers.emplace_back(h->gameObject());
        from.push_back(h->transform()->position());
    }
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine->Step(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // How far the animals got, to show they moved (a shuttle may be back near where it was).
    double moved = 0.0;
    for (size_t i = 0; i < movers.size(); ++i)
        if (movers[i]) moved += Vector3::Distance(from[i], movers[i]->transform()->position());
    state.counters["moved_m_mean"] = movers.empty() ? 0.0 : moved / static_cast<double>(movers.size());
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["animals"] = static_cast<double>(engine->FindObjectsOfType<game::AnimalHealth>().size());
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_MovingAnimals)->Arg(40)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
