/*
 * Reads a JSON recipe, sizes a buffer from its duration and mixes each layer's copies into it. The
 * clip gets its samples at once or through a LaterSamples that mixes when it is run. Both ways
 * share one mix, so they give the same samples.
 */
#include "platform/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/later_samples.h"
#include "platform/audio/sound_layers.h"

namespace tg {

size_t SoundRecipeSamples(const SoundRecipe& recipe) {
    return static_cast<size_t>(std::lround(recipe.duration * recipe.sampleRate)) * recipe.channels;
}

void MixSoundRecipe(const SoundRecipe& recipe, std::vector<float>& samples) {
    SoundMix mix{recipe.sampleRate, recipe.channels, samples};
    // The seed rises before each copy and runs on across layers: with seed 1 and two layers of two
    // copies, the copies get 2, 3, 4 and 5.
    uint32_t seed = recipe.seed;
    for (const SoundLayer& L : recipe.layers)
        for (int k = 0; k < L.repeat; ++k) MixSoundLayer(L, L.start + k * L.every, ++seed, mix);
    for (float& v : samples) v = std::clamp(v * recipe.gain, -1.0f, 1.0f);
}

bool MakeSoundFromRecipe(const nlohmann::json& j, AudioClip& out, std::string& error) {
    SoundRecipe recipe;
    if (!ReadSoundRecipe(j, recipe, error)) return false;
    out.sampleRate = recipe.sampleRate;
    out.channels = recipe.channels;
    out.later = nullptr;
    out.samples.assign(SoundRecipeSamples(recipe), 0.0f);
    MixSoundRecipe(recipe, out.samples);
    return true;
}

bool MakeSoundLaterFromRecipe(const nlohmann::json& j, AudioClip& out, std::string& error, bool startNow) {
    auto recipe = std::make_shared<SoundRecipe>();
    if (!ReadSoundRecipe(j, *recipe, error)) return false;
    out.sampleRate = recipe->sampleRate;
    out.channels = recipe->channels;
    out.samples.clear();
    // The lambda shares ownership of the recipe, since it may run after this call has returned.
    out.later = std::make_shared<LaterSamples>(
        SoundRecipeSamples(*recipe), [recipe](std::vector<float>& samples) { MixSoundRecipe(*recipe, samples); });
    if (startNow) MakeOnWorker(out.later);
    return true;
}

}  // namespace tg
