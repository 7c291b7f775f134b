// Making every shipped sound from its recipe, as a scene load does (the cost before a first frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/game_setup.h"
#include "platform/audio/sound_recipe.h"

namespace {

std::vector<nlohmann::json> ShippedRecipes() {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(tg::ResolveContentDir("")) / "sounds";
    std::vector<nlohmann::json> out;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        // The last two arguments let a recipe hold comments and make malformed JSON throw, so a
        // broken file ends the run instead of dropping out of the measurement.
        out.push_back(nlohmann::json::parse(in, nullptr, true, true));
    }
    return out;
}

void BM_ShippedSoundRecipes(benchmark::State& state) {
    const std::vector<nlohmann::json> recipes = ShippedRecipes();
    size_t samples = 0;
    for (auto _ : state) {
        // Starts again on each pass, so the counter below tells the length of one pass and does
        // not grow with the number of iterations.
        samples = 0;
        for (const nlohmann::json& r : recipes) {
            tg::AudioClip clip;
            std::string error;
            tg::MakeSoundFromRecipe(r, clip, error);
            samples += clip.samples.size();
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
    // Counts every clip at 44,100 samples a second: 88,200 samples read as 2 seconds.
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / 44100.0;
}
BENCHMARK(BM_ShippedSoundRecipes)->Unit(benchmark::kMillisecond);

}  // namespace
