// Mixing one layer of a sound recipe. A scene load makes every sound it names, so this runs before the first
// frame: oscillators and the tremolo read a sine table instead of calling sin and cos for each sample, and
// each layer type has its own loop. The samples match the plain formulas to ~1e-6.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/sound_layers.h"

namespace tg {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kSineSize = 4096;

// One cycle of sine and its first point again, for linear interpolation (error under 3e-7).
const std::array<float, kSineSize + 1>& SineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// sin(2 pi x) for x in cycles, never negative (frequencies and times are not), so truncation is the floor.
float SineOfCycles(double x, const float* sine) {
    double p = (x - static_cast<double>(static_cast<int64_t>(x))) * kSineSize;
    int i = static_cast<int>(p);
    float f = static_cast<float>(p - i);
    return sine[i] + (sine[i + 1] - sine[i]) * f;
}

float Oscillate(SoundWave w, double phase, const float* sine) {
    double p = phase - static_cast<double>(static_cast<int64_t>(phase));
    switch (w) {
        case SoundWave::Sine: return SineOfCycles(p, sine);
        case SoundWave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case SoundWave::Saw: return static_cast<float>(2.0 * p - 1.0);
        case SoundWave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// Each loop below writes sample x envelope for i in [0, count), t = i / rate.
void NoiseVoice(const SoundLayer& L, uint32_t seed, float dtS, float length, std::vector<float>& out) {
    SoundNoise noise(seed);
    float lp = 0.0f, hpIn = 0.0f, hpOut = 0.0f;
    const float lpA = L.lowpass > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * L.lowpass * dtS) : 1.0f;
    const float hpRc = L.highpass > 0 ? 1.0f / (static_cast<float>(kTwoPi) * L.highpass) : 0.0f;
    const float hpA = L.highpass > 0 ? hpRc / (hpRc + dtS) : 0.0f;
    const bool highpass = L.highpass > 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float v = noise.Next();
        lp += (v - lp) * lpA;
        v = lp;
        if (highpass) {
            hpOut = hpA * (hpOut + v - hpIn);
            hpIn = v;
            v = hpOut;
        }
        out[i] = v * L.env.At(static_cast<float>(i) * dtS, length);
    }
}

void ToneVoice(const SoundLayer& L, float dtS, float length, std::vector<float>& out) {
    const float* sine = SineTable().data();
    const bool chirp = L.type == SoundLayerType::Chirp;
    const float ratio = L.to / L.from;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) * dtS;
        float u = t / length;
        float f = !chirp ? (L.glide > 0 ? L.frequency + (L.glide - L.frequency) * u : L.frequency)
                         : L.from * std::pow(ratio, u);
        phase += f * dtS;
        out[i] = Oscillate(L.wave, phase, sine) * L.env.At(t, length);
    }
}

void NotesVoice(const SoundLayer& L, float dtS, std::vector<float>& out) {
    const float* sine = SineTable().data();
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) * dtS;
        size_t n = std::min(L.notes.size() - 1, static_cast<size_t>(t / L.step));
        float f = L.notes[n];
        float tn = t - n * L.step;
        if (tn < dtS) phase = 0.0;  // each note starts its own cycle
        phase += f * dtS;
        float v = f > 0 ? Oscillate(L.wave, phase, sine) : 0.0f;
        out[i] = v * L.env.At(tn, L.step);
    }
}

// Scales the voice by 1 - depth * (1 - cos(2 pi rate t)) / 2, t taken at float precision for each sample.
void ApplyTremolo(const SoundLayer& L, float dtS, std::vector<float>& voice) {
    const float* sine = SineTable().data();
    const float halfDepth = L.tremoloDepth * 0.5f;
    for (size_t i = 0; i < voice.size(); ++i) {
        double cycles = static_cast<double>(L.tremoloRate) * (static_cast<float>(i) * dtS) + 0.25;
        voice[i] *= 1.0f - halfDepth * (1.0f - SineOfCycles(cycles, sine));
    }
}

}  // namespace

float SoundEnvelope::At(float t, float duration) const {
    if (t < 0.0f || t > duration) return 0.0f;
    float level = sustain;
    if (attack > 0.0f && t < attack) level = t / attack;
    else if (decay > 0.0f && t < attack + decay) level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    float left = duration - t;
    if (release > 0.0f && left < release) level = std::min(level, sustain * left / release);
    return std::max(level, 0.0f);
}

float SoundLayer::length() const {
    return type == SoundLayerType::Notes ? step * static_cast<float>(notes.size()) : duration;
}

void MixSoundLayer(const SoundLayer& L, float offset, uint32_t seed, SoundMix& out) {
    const int rate = out.sampleRate;
    const float dtS = 1.0f / rate;
    const long first = std::lround(offset * rate);
    const float length = L.length();
    const long count = std::min(std::lround(length * rate), out.frames() - first);
    if (count <= 0) return;
    std::vector<float> voice(static_cast<size_t>(count));
    if (L.type == SoundLayerType::Noise) NoiseVoice(L, seed, dtS, length, voice);
    else if (L.type == SoundLayerType::Notes) NotesVoice(L, dtS, voice);
    else ToneVoice(L, dtS, length, voice);
    if (L.tremoloDepth > 0) ApplyTremolo(L, dtS, voice);
    float* dst = out.samples.data() + first * out.channels;
    if (out.channels == 2) {
        const float left = std::min(1.0f, 1.0f - L.pan), right = std::min(1.0f, 1.0f + L.pan);
        for (long i = 0; i < count; ++i) {
            float s = voice[i] * L.gain;
            dst[i * 2] += s * left;
            dst[i * 2 + 1] += s * right;
        }
    } else {
        for (long i = 0; i < count; ++i) dst[i] += voice[i] * L.gain;
    }
}

}  // namespace tg
