// Frame loop and look-up costs of the engine core.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace {

struct Idle : tg::Behaviour {
    int frames = 0;
    void Update() override { ++frames; }
};

// One frame with 10,000 idle components: the loop's own cost (goal: well under 1 ms).
void BM_Frame_10000IdleComponents(benchmark::State& state) {
    tg::Engine engine;
    for (int i = 0; i < 10000; ++i) engine.CreateGameObject("idle")->AddComponent<Idle>();
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame_10000IdleComponents)->Unit(benchmark::kMicrosecond);

// Tag look-ups among N objects of which 10 carry the tag: the cost follows the tagged objects only.
void BM_FindGameObjectsWithTag(benchmark::State& state) {
    tg::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        tg::GameObject* o = engine.CreateGameObject("o");
        if (i % (n / 10) == 0) o->SetTag("Enemy");
        else o->SetTag("scene");
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindGameObjectsWithTag("Enemy"));
}
BENCHMARK(BM_FindGameObjectsWithTag)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FindWithTag(benchmark::State& state) {
    tg::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.CreateGameObject("o")->SetTag(i == n - 1 ? "Player" : "scene");
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindWithTag("Player"));
}
BENCHMARK(BM_FindWithTag)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
