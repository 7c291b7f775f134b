#pragma once
// A sound recipe read into layers, and the mixing of one layer (platform-internal). The format is in
// docs/audio.md; sound_recipe.h makes a clip from a recipe.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>


namespace tg {

struct SoundEnvelope {
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.01f;
    // Level at `t` seconds into a sound of `duration` seconds (0 outside it).
    float At(float t, float duration) const;
};

enum class SoundWave { Sine, Square, Saw, Triangle };
enum class SoundLayerType { Noise, Tone, Chirp, Notes };

struct SoundLayer {
    SoundLayerType type = SoundLayerType::Noise;
    float start = 0.0f, duration = 0.2f, gain = 1.0f, pan = 0.0f;
    SoundEnvelope env;
    float tremoloRate = 0.0f, tremoloDepth = 0.0f;
    int repeat = 1;
    float every = 0.0f;
    float lowpass = 0.0f, highpass = 0.0f;  // Hz, 0 = off
    SoundWave wave = SoundWave::Sine;
    float frequency = 440.0f, glide = -1.0f;  // glide: end frequency, < 0 = none
    float from = 2000.0f, to = 4000.0f;
    float step = 0.25f;
    std::vector<float> notes;

    float length() const;  // seconds of one copy
    float span() const { return (repeat - 1) * every + length(); }  // from start to the end of the last copy
};

struct SoundRecipe {
    int sampleRate = 44100, channels = 1;
    float gain = 1.0f;
    float duration = 0.0f;  // seconds of the clip: as given, else the end of the last layer
    uint32_t seed = 1;
    std::vector<SoundLayer> layers;
};

// False and `error` (with the JSON path of the fault) on a bad recipe.
bool ReadSoundRecipe(const nlohmann::json& j, SoundRecipe& out, std::string& error);

// Where layers are mixed: `samples` holds frames x channels, interleaved, sized for the whole clip.
struct SoundMix {
    int sampleRate, channels;
    std::vector<float>& samples;
    long frames() const { return static_cast<long>(samples.size()) / channels; }
};

// Adds one copy of `layer` starting `offset` seconds in; `seed` feeds its noise.
void MixSoundLayer(const SoundLayer& layer, float offset, uint32_t seed, SoundMix& out);
// Every layer and copy mixed into zeroed samples, then the recipe's gain and the clamp to [-1, 1].
void MixSoundRecipe(const SoundRecipe& recipe, std::vector<float>& samples);
// The number of samples (frames x channels) the recipe makes.
size_t SoundRecipeSamples(const SoundRecipe& recipe);

// Deterministic noise, so a recipe always sounds the same.
struct SoundNoise {
    uint32_t state;
    explicit SoundNoise(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

}  // namespace tg
