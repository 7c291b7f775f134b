// Merging many small parts into one mesh, as a forest square is built: the time per part must stay flat
// as the count grows (the bounds grow by each part's own vertices).
#include <benchmark/benchmark.h>

#include "platform/render/mesh.h"

namespace {

void BM_MergeBoxes(benchmark::State& state) {
    const tg::Mesh box = tg::MakePrimitive(tg::Primitive::Box);
    const int parts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        tg::Mesh merged;
        for (int i = 0; i < parts; ++i)
            merged.Append(box, tg::Matrix4::TRS({float(i % 64), 0, float(i / 64)}, tg::Quaternion{}, tg::Vector3::one()));
        benchmark::DoNotOptimize(merged.boundsMax);
    }
    state.SetItemsProcessed(state.iterations() * parts);
}
BENCHMARK(BM_MergeBoxes)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
