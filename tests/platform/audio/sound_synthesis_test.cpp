// The fast mixing of recipes against the plain formulas (sin, cos and pow for every sample), and clips whose
// samples are made later.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/later_samples.h"
#include "platform/audio/sound_layers.h"
#include "platform/audio/sound_recipe.h"
#include "platform/core/engine.h"
#include "platform/scene/assets.h"

namespace tg {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

// Phase is in cycles, and floor wraps it into 0 to 1. The triangle starts at -1, crosses 0 at a
// quarter, peaks at 1 at the half and falls back; the saw climbs from -1 towards 1.
float PlainWave(SoundWave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case SoundWave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case SoundWave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case SoundWave::Saw: return static_cast<float>(2.0 * p - 1.0);
        case SoundWave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// One copy of a layer, every sample from the formulas in docs/audio.md as first written.
void PlainLayer(const SoundLayer& L, float offset, uint32_t seed, int rate, int channels, std::vector<float>& out) {
    // Adds into out and never overwrites it, so layers and repeats mix by being run one after
    // another on the same buffer.
    const float dtS = 1.0f / rate;
    // Start and length are rounded to frames separately. The fast mixing has to round the same
    // way, or a copy shifts by a sample and the comparison fails.
    const int first = static_cast<int>(std::lround(offset * rate));
    const float length = L.length();
    const int count = static_cast<int>(std::lround(length * rate));
    const int frames = static_cast<int>(out.size()) / channels;
    SoundNoise noise(seed);
    float lp = 0.0f, hpIn = 0.0f, hpOut = 0.0f;
    // One-pole low pass. At 8000 Hz a cutoff of 900 gives 1 - exp(-0.707), about 0.51, so each
    // sample moves half way to the input. With no cutoff the factor is 1 and the noise passes
    // unchanged.
    const float lpA = L.lowpass > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * L.lowpass * dtS) : 1.0f;
    const float hpRc = L.highpass > 0 ? 1.0f / (static_cast<float>(kTwoPi) * L.highpass) : 0.0f;
    const float hpA = L.highpass > 0 ? hpRc / (hpRc + dtS) : 0.0f;
    double phase = 0.0;
    // The second condition cuts a layer at the clip's end, as when a recipe's duration is shorter
    // than its layers.
    for (int i = 0; i < count && first + i < frames; ++i) {
        float t = i * dtS, v = 0.0f, env = 1.0f;
        if (L.type == SoundLayerType::Noise) {
            // One random number is drawn per sample, in order, so both ways of mixing see the same
            // noise only if they draw equally often.
            lp += (noise.Next() - lp) * lpA;
            v = lp;
            // The order matters: the new output needs the previous input, so hpIn is replaced only
            // afterwards, and v last.
            if (L.highpass > 0) hpOut = hpA * (hpOut + v - hpIn), hpIn = v, v = hpOut;
            env = L.env.At(t, length);
        } else if (L.type != SoundLayerType::Notes) {
            float u = t / length;
            // A glide is linear and a chirp exponential. Half way from 3000 to 200 Hz a chirp is
            // at 3000 * sqrt(1/15), about 775 Hz, where a glide would be at 1600. A glide of 0
            // holds the frequency.
            float f = L.type == SoundLayerType::Tone
                          ? (L.glide > 0 ? L.frequency + (L.glide - L.frequency) * u : L.frequency)
                          : L.from * std::pow(L.to / L.from, u);
            // Phase is summed because the frequency may change from sample to sample. It advances
            // before the wave is read, so the first sample is one step in, not at phase 0.
            phase += f * dtS;
            v = PlainWave(L.wave, phase);
            env = L.env.At(t, length);
        } else {
            // With a step of 0.1, t = 0.25 falls in note 2, 0.05 s into it. The min keeps a time
            // that rounds up to the very end inside the last note.
            size_t n = std::min(L.notes.size() - 1, static_cast<size_t>(t / L.step));
            float tn = t - n * L.step;
            // The first sample of a note restarts the wave, and the envelope below runs over each
            // step anew.
            if (tn < dtS) phase = 0.0;
            phase += L.notes[n] * dtS;
            // A frequency of 0 is a rest. It needs its own test, since a wave held at phase 0 need
            // not be 0: a square would give 1.
            v = L.notes[n] > 0 ? PlainWave(L.wave, phase) : 0.0f;
            env = L.env.At(tn, L.step);
        }
        // The factor starts at 1, dips to 1 - depth half a cycle later and comes back. With a
        // depth of 0.5 it moves between 1 and 0.5.
        if (L.tremoloDepth > 0) env *= 1.0f - L.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * L.tremoloRate * t));
        float s = v * env * L.gain;
        if (channels == 2) {
            // Panning only turns the far side down: 0.6 gives 0.4 on the left and 1 on the right,
            // and the centre leaves both full.
            out[(first + i) * 2] += s * std::min(1.0f, 1.0f - L.pan);
            out[(first + i) * 2 + 1] += s * std::min(1.0f, 1.0f + L.pan);
        } else {
            out[first + i] += s;
        }
    }
}

std::vector<float> PlainRecipe(const SoundRecipe& r) {
    std::vector<float> out(SoundRecipeSamples(r), 0.0f);
    uint32_t seed = r.seed;
    // The seed goes up before every copy, also for layers without noise. Repeats of a noise
    // therefore differ, and a recipe with seed 77 gives its first copy 78.
    for (const SoundLayer& L : r.layers)
        for (int k = 0; k < L.repeat; ++k) PlainLayer(L, L.start + k * L.every, ++seed, r.sampleRate, r.channels, out);
    // Clamped once, after the sum. Clamping layer by layer would change mixes whose layers partly
    // cancel out.
    for (float& v : out) v = std::clamp(v * r.gain, -1.0f, 1.0f);
    return out;
}

// Far below one step of the device's 16-bit samples (3e-5).
constexpr float kTolerance = 2e-6f;

// The same JSON goes both ways, through ReadSoundRecipe to the plain formulas and through
// MakeSoundFromRecipe to the fast mixing. A failed ASSERT leaves only this function, so the
// calling loops go on to their next recipe.
void ExpectSameAsPlain(const json& j, const std::string& what) {
    SoundRecipe recipe;
    std::string error;
    ASSERT_TRUE(ReadSoundRecipe(j, recipe, error)) << what << ": " << error;
    AudioClip clip;
    ASSERT_TRUE(MakeSoundFromRecipe(j, clip, error)) << what << ": " << error;
    const std::vector<float> plain = PlainRecipe(recipe);
    ASSERT_EQ(clip.samples.size(), plain.size()) << what;
    float worst = 0.0f, peak = 0.0f;
    for (size_t i = 0; i < plain.size(); ++i) {
        // The worst single sample counts, not an average, so one bad sample at a layer's edge is
        // enough to fail.
        worst = std::max(worst, std::fabs(clip.samples[i] - plain[i]));
        peak = std::max(peak, std::fabs(plain[i]));
    }
    EXPECT_LE(worst, kTolerance) << what;
    EXPECT_GT(peak, 0.0f) << what << " is silent, so it proves nothing";
}

// The directory's order is unspecified, so no test may count on which recipe comes first.
std::vector<std::pair<std::string, json>> ShippedRecipes() {
    std::vector<std::pair<std::string, json>> out;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(TALLGRASS_CONTENT_DIR) / "sounds")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        out.emplace_back(e.path().filename().string(), json::parse(in, nullptr, true, true));
    }
    return out;
}

TEST(SoundSynthesis, ShippedRecipesMatchThePlainFormulas) {
    auto recipes = ShippedRecipes();
    ASSERT_FALSE(recipes.empty());
    for (auto& [name, j] : recipes) ExpectSameAsPlain(j, name);
}

// Every wave and layer type, stereo, glides, rests, and a tremolo over a full minute (no drift).
TEST(SoundSynthesis, EveryLayerKindMatchesThePlainFormulas) {
    // Two cases strain the ends of the mix: gain 3 on a tone of gain 2 can reach 6 and has to be
    // clamped, and a clip of 0.05 s cuts off a tone of one second.
    for (const char* text : {
             R"({"layers": [{"type": "tone", "wave": "sine", "frequency": 997, "duration": 0.5}]})",
             R"({"layers": [{"type": "tone", "wave": "square", "frequency": 330, "glide": 90, "duration": 0.4}]})",
             R"({"layers": [{"type": "tone", "wave": "saw", "frequency": 5000, "duration": 0.3}]})",
             R"({"layers": [{"type": "tone", "wave": "triangle", "frequency": 61, "glide": 18000, "duration": 1}]})",
             R"({"sampleRate": 8000, "layers": [{"type": "chirp", "from": 3000, "to": 200, "duration": 0.2,
                 "repeat": 4, "every": 0.3, "start": 0.1}]})",
             R"({"channels": 2, "layers": [{"type": "notes", "wave": "sine", "step": 0.1, "pan": 0.6,
                 "notes": [440, 0, 523.25, 20000]}]})",
             R"({"seed": 77, "layers": [{"type": "noise", "duration": 2, "lowpass": 900, "highpass": 300,
                 "tremolo": {"rate": 3, "depth": 0.5}}]})",
             R"({"duration": 60, "layers": [{"type": "tone", "frequency": 220, "duration": 60,
                 "tremolo": {"rate": 97, "depth": 1}}]})",
             R"({"sampleRate": 96000, "gain": 3, "layers": [{"type": "noise", "duration": 0.2},
                 {"type": "tone", "frequency": 40, "duration": 0.5, "gain": 2, "envelope": {"attack": 0.1,
                 "decay": 0.1, "sustain": 0.3, "release": 0.2}}]})",
             R"({"duration": 0.05, "layers": [{"type": "tone", "frequency": 700, "duration": 1}]})"}) {
        ExpectSameAsPlain(json::parse(text), text);
    }
}

// The noise runs to 0.3 s and overlaps the first chirp at 0.2, so the clip has mixing as well as
// seeded noise to reproduce. It ends at 0.7 s.
const char* kRecipe = R"({"channels": 2, "seed": 5, "layers": [
    {"type": "noise", "duration": 0.3, "lowpass": 2000, "pan": -0.5},
    {"type": "chirp", "from": 900, "to": 2400, "duration": 0.1, "repeat": 3, "every": 0.2, "start": 0.2}]})";

// A clip made later is the clip made at once, on the worker or on first read, and its length is known before.
TEST(SoundSynthesis, SamplesMadeLaterAreTheSame) {
    AudioClip now;
    std::string error;
    ASSERT_TRUE(MakeSoundFromRecipe(json::parse(kRecipe), now, error)) << error;
    for (bool onWorker : {false, true}) {
        AudioClip later;
        ASSERT_TRUE(MakeSoundLaterFromRecipe(json::parse(kRecipe), later, error, onWorker)) << error;
        ASSERT_NE(later.later, nullptr);
        EXPECT_TRUE(later.samples.empty());
        // The lengths are asked for before Samples(), which is what waits for or does the making,
        // so they have to come from the recipe alone.
        EXPECT_EQ(later.frames(), now.frames());
        EXPECT_FLOAT_EQ(later.length(), now.length());
        EXPECT_EQ(later.channels, 2);
        EXPECT_EQ(later.Samples(), now.samples) << (onWorker ? "on the worker" : "on first read");
    }
    // A clip made at once goes through the same accessor, so callers need not know which kind they
    // hold.
    EXPECT_EQ(now.Samples(), now.samples);
}

// Many readers at once (the worker among them) all get the one set of samples, made once.
TEST(SoundSynthesis, ConcurrentReadersShareOneMaking) {
    int made = 0;
    // Captures a local by reference, which holds because every reader's Get() has returned, and so
    // the making is over, before the test ends.
    auto later = std::make_shared<LaterSamples>(1000, [&made](std::vector<float>& s) {
        ++made;
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i);
    });
    MakeOnWorker(later);
    // Addresses are kept, not copies, to show that readers share one vector. Each thread writes
    // its own slot, so the list needs no lock.
    std::vector<const std::vector<float>*> seen(8, nullptr);
    std::vector<std::thread> readers;
    for (size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = &later->Get(); });
    for (auto& t : readers) t.join();
    EXPECT_EQ(made, 1);
    for (auto* s : seen) {
        ASSERT_EQ(s, seen[0]);
        // The last element is filled last: its value shows that Get() did not hand out a half-made
        // vector.
        EXPECT_EQ((*s)[999], 999.0f);
    }
}

TEST(SoundSynthesis, BadRecipeMadeLaterFailsAtOnce) {
    AudioClip clip;
    std::string error;
    // Even with the worker asked for, the recipe is checked in the call itself. The caller gets
    // the error here and a clip with nothing left to make.
    EXPECT_FALSE(MakeSoundLaterFromRecipe(json::parse(R"({"layers": [{"type": "bell"}]})"), clip, error, true));
    EXPECT_EQ(error.rfind("/layers/0/type", 0), 0u) << error;
    EXPECT_EQ(clip.later, nullptr);
}

// The sound loader, headless and windowed, gives clips whose samples come later and match.
TEST(SoundSynthesis, LoadedRecipesComeLater) {
    auto recipes = ShippedRecipes();
    ASSERT_FALSE(recipes.empty());
    const std::string path = "sounds/" + recipes.front().first;
    AudioClip now;
    std::string error;
    ASSERT_TRUE(MakeSoundFromRecipe(recipes.front().second, now, error)) << error;
    for (bool headless : {true, false}) {
        EngineOptions options;
        options.info.contentDir = TALLGRASS_CONTENT_DIR;
        options.info.headless = headless;
        Engine engine(std::move(options));
        auto clip = LoadAsset<AudioClip>(engine, path, error);
        ASSERT_NE(clip, nullptr) << error;
        // Checked before Samples() is called, to show that loading by itself leaves the making for
        // later.
        ASSERT_NE(clip->later, nullptr) << path;
        EXPECT_FLOAT_EQ(clip->length(), now.length()) << path;
        EXPECT_EQ(clip->Samples(), now.samples) << path;
    }
    ClearAssetCache();
}

}  // namespace
}  // namespace tg
