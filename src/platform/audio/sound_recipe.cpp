#include "platform/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace tg {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxSeconds = 60.0f;

struct Envelope {
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.01f;
    float At(float t, float duration) const {
        if (t < 0.0f || t > duration) return 0.0f;
        float level = sustain;
        if (attack > 0.0f && t < attack) level = t / attack;
        else if (decay > 0.0f && t < attack + decay) level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
        float left = duration - t;
        if (release > 0.0f && left < release) level = std::min(level, sustain * left / release);
        return std::max(level, 0.0f);
    }
};

struct Reader {
    std::string& error;
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    bool Number(const json& j, const char* key, const std::string& where, float& out, float lo, float hi) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (!v.is_number()) return Fail(where + "/" + key, "must be a number");
        float f = v.get<float>();
        if (!(f >= lo && f <= hi))
            return Fail(where + "/" + key, "must lie between " + Short(lo) + " and " + Short(hi));
        out = f;
        return true;
    }
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    bool OnlyKeys(const json& j, const std::string& where, const std::set<std::string>& allowed) {
        for (auto& [k, v] : j.items())
            if (!allowed.count(k)) return Fail(where + "/" + k, "unknown entry");
        return true;
    }
};

enum class Wave { Sine, Square, Saw, Triangle };

float Oscillate(Wave w, double phase) {  // phase in cycles
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// Deterministic noise, so a recipe always sounds the same.
struct Noise {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

struct Layer {
    std::string type;
    float start = 0.0f, duration = 0.2f, gain = 1.0f, pan = 0.0f;
    Envelope env;
    float tremoloRate = 0.0f, tremoloDepth = 0.0f;
    int repeat = 1;
    float every = 0.0f;
    float lowpass = 0.0f, highpass = 0.0f;  // Hz, 0 = off
    Wave wave = Wave::Sine;
    float frequency = 440.0f, glide = -1.0f;  // glide: end frequency, < 0 = none
    float from = 2000.0f, to = 4000.0f;
    float step = 0.25f;
    std::vector<float> notes;

    float span() const {  // seconds from start to the end of the last copy
        float one = type == "notes" ? step * static_cast<float>(notes.size()) : duration;
        return (repeat - 1) * every + one;
    }
};

bool ReadLayer(const json& j, const std::string& where, Layer& L, Reader& r) {
    if (!j.is_object()) return r.Fail(where, "a layer is an object");
    if (!j.contains("type") || !j["type"].is_string())
        return r.Fail(where + "/type", "a layer needs a type: noise, tone, chirp or notes");
    L.type = j["type"].get<std::string>();
    std::set<std::string> keys = {"type", "start", "duration", "gain", "pan", "envelope", "tremolo", "repeat", "every"};
    if (L.type == "noise") keys.insert({"lowpass", "highpass"});
    else if (L.type == "tone") keys.insert({"wave", "frequency", "glide"});
    else if (L.type == "chirp") keys.insert({"wave", "from", "to"});
    else if (L.type == "notes") keys.insert({"wave", "step", "notes"});
    else return r.Fail(where + "/type", "unknown layer type \"" + L.type + "\" (noise, tone, chirp or notes)");
    if (!r.OnlyKeys(j, where, keys)) return false;
    if (!r.Number(j, "start", where, L.start, 0, kMaxSeconds) ||
        !r.Number(j, "duration", where, L.duration, 0.001f, kMaxSeconds) ||
        !r.Number(j, "gain", where, L.gain, 0, 4) || !r.Number(j, "pan", where, L.pan, -1, 1) ||
        !r.Number(j, "every", where, L.every, 0, kMaxSeconds) ||
        !r.Number(j, "lowpass", where, L.lowpass, 0, 20000) || !r.Number(j, "highpass", where, L.highpass, 0, 20000) ||
        !r.Number(j, "frequency", where, L.frequency, 1, 20000) || !r.Number(j, "glide", where, L.glide, 1, 20000) ||
        !r.Number(j, "from", where, L.from, 1, 20000) || !r.Number(j, "to", where, L.to, 1, 20000) ||
        !r.Number(j, "step", where, L.step, 0.01f, 10))
        return false;
    if (j.contains("repeat")) {
        if (!j["repeat"].is_number_integer() || j["repeat"].get<int>() < 1 || j["repeat"].get<int>() > 1000)
            return r.Fail(where + "/repeat", "must be a whole number from 1 to 1000");
        L.repeat = j["repeat"].get<int>();
        if (L.repeat > 1 && !j.contains("every")) return r.Fail(where + "/every", "a repeated layer needs \"every\"");
    }
    if (j.contains("wave")) {
        static const std::pair<const char*, Wave> kWaves[] = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}};
        bool ok = false;
        for (auto& [n, w] : kWaves)
            if (j["wave"] == n) L.wave = w, ok = true;
        if (!ok) return r.Fail(where + "/wave", "wave is sine, square, saw or triangle");
    }
    if (j.contains("envelope")) {
        const json& e = j["envelope"];
        std::string ew = where + "/envelope";
        if (!e.is_object()) return r.Fail(ew, "an envelope is an object");
        if (!r.OnlyKeys(e, ew, {"attack", "decay", "sustain", "release"}) ||
            !r.Number(e, "attack", ew, L.env.attack, 0, kMaxSeconds) ||
            !r.Number(e, "decay", ew, L.env.decay, 0, kMaxSeconds) ||
            !r.Number(e, "sustain", ew, L.env.sustain, 0, 1) ||
            !r.Number(e, "release", ew, L.env.release, 0, kMaxSeconds))
            return false;
    }
    if (j.contains("tremolo")) {
        const json& t = j["tremolo"];
        std::string tw = where + "/tremolo";
        if (!t.is_object()) return r.Fail(tw, "a tremolo is an object");
        if (!r.OnlyKeys(t, tw, {"rate", "depth"}) || !r.Number(t, "rate", tw, L.tremoloRate, 0, 100) ||
            !r.Number(t, "depth", tw, L.tremoloDepth, 0, 1))
            return false;
    }
    if (L.type == "notes") {
        if (!j.contains("notes") || !j["notes"].is_array() || j["notes"].empty())
            return r.Fail(where + "/notes", "a notes layer needs a list of frequencies (0 for a rest)");
        for (size_t i = 0; i < j["notes"].size(); ++i) {
            const json& n = j["notes"][i];
            if (!n.is_number() || n.get<float>() < 0 || n.get<float>() > 20000)
                return r.Fail(where + "/notes/" + std::to_string(i), "a note is a frequency from 0 to 20000 Hz");
            L.notes.push_back(n.get<float>());
        }
    }
    if (L.start + L.span() > kMaxSeconds) return r.Fail(where, "a sound may last at most 60 seconds");
    return true;
}

// Mixes one copy of a layer starting at `offset` seconds.
void Render(const Layer& L, float offset, uint32_t seed, AudioClip& out) {
    const int rate = out.sampleRate;
    const float dtS = 1.0f / rate;
    const int first = static_cast<int>(std::lround(offset * rate));
    const float length = L.type == "notes" ? L.step * L.notes.size() : L.duration;
    const int count = static_cast<int>(std::lround(length * rate));
    Noise noise{seed * 2654435761u + 12345u};
    float lp = 0.0f, hpIn = 0.0f, hpOut = 0.0f;
    const float lpA = L.lowpass > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * L.lowpass * dtS) : 1.0f;
    const float hpRc = L.highpass > 0 ? 1.0f / (static_cast<float>(kTwoPi) * L.highpass) : 0.0f;
    const float hpA = L.highpass > 0 ? hpRc / (hpRc + dtS) : 0.0f;
    double phase = 0.0;
    const float left = out.channels == 2 ? std::min(1.0f, 1.0f - L.pan) : 1.0f;
    const float right = std::min(1.0f, 1.0f + L.pan);
    for (int i = 0; i < count; ++i) {
        int frame = first + i;
        if (frame < 0 || frame >= out.frames()) continue;
        float t = i * dtS;
        float v = 0.0f, env = 1.0f;
        if (L.type == "noise") {
            v = noise.Next();
            lp += (v - lp) * lpA;
            v = lp;
            if (L.highpass > 0) {
                hpOut = hpA * (hpOut + v - hpIn);
                hpIn = v;
                v = hpOut;
            }
            env = L.env.At(t, length);
        } else if (L.type == "tone" || L.type == "chirp") {
            float u = t / length;
            float f = L.type == "tone" ? (L.glide > 0 ? L.frequency + (L.glide - L.frequency) * u : L.frequency)
                                       : L.from * std::pow(L.to / L.from, u);
            phase += f * dtS;
            v = Oscillate(L.wave, phase);
            env = L.env.At(t, length);
        } else {  // notes
            size_t n = std::min(L.notes.size() - 1, static_cast<size_t>(t / L.step));
            float f = L.notes[n];
            float tn = t - n * L.step;
            if (tn < dtS) phase = 0.0;  // each note starts its own cycle
            phase += f * dtS;
            v = f > 0 ? Oscillate(L.wave, phase) : 0.0f;
            env = L.env.At(tn, L.step);
        }
        if (L.tremoloDepth > 0) env *= 1.0f - L.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * L.tremoloRate * t));
        float s = v * env * L.gain;
        if (out.channels == 2) {
            out.samples[frame * 2] += s * left;
            out.samples[frame * 2 + 1] += s * right;
        } else {
            out.samples[frame] += s;
        }
    }
}

}  // namespace

bool MakeSoundFromRecipe(const json& j, AudioClip& out, std::string& error) {
    error.clear();
    Reader r{error};
    if (!j.is_object()) return r.Fail("/", "a sound recipe is a JSON object");
    float rate = 44100, channels = 1, gain = 1, duration = 0, seed = 1;
    if (!r.OnlyKeys(j, "", {"kind", "name", "sampleRate", "channels", "gain", "duration", "seed", "layers"}) ||
        !r.Number(j, "sampleRate", "", rate, 8000, 96000) || !r.Number(j, "channels", "", channels, 1, 2) ||
        !r.Number(j, "gain", "", gain, 0, 4) || !r.Number(j, "duration", "", duration, 0.001f, kMaxSeconds) ||
        !r.Number(j, "seed", "", seed, 0, 1e9f))
        return false;
    if (j.contains("kind") && j["kind"] != "sound") return r.Fail("/kind", "this loader reads \"sound\" recipes");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        return r.Fail("/layers", "a sound recipe needs a list of layers");
    std::vector<Layer> layers;
    float end = 0.0f;
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        Layer L;
        if (!ReadLayer(j["layers"][i], "/layers/" + std::to_string(i), L, r)) return false;
        end = std::max(end, L.start + L.span());
        layers.push_back(std::move(L));
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = static_cast<int>(channels);
    if (duration <= 0.0f) duration = end;
    out.samples.assign(static_cast<size_t>(std::lround(duration * rate)) * out.channels, 0.0f);
    uint32_t s = static_cast<uint32_t>(seed);
    for (const Layer& L : layers)
        for (int k = 0; k < L.repeat; ++k) Render(L, L.start + k * L.every, ++s, out);
    for (float& v : out.samples) v = std::clamp(v * gain, -1.0f, 1.0f);
    return true;
}

}  // namespace tg
