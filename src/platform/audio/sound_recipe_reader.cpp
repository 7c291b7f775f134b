// Reading a sound recipe's JSON into layers, with one error naming the JSON path of the first fault.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/sound_layers.h"

namespace tg {
namespace {

using nlohmann::json;
constexpr float kMaxSeconds = 60.0f;

// Carries the caller's error string through the nested readers. Fail keeps the first message only
// and returns false, so checks can be chained with && and the chain stops at the first fault.
struct Reader {
    std::string& error;
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    // A missing key leaves `out` as it was, so the defaults in SoundLayer and SoundEnvelope stand
    // even outside the range: glide stays -1 for none although a given one must be at least 1.
    bool Number(const json& j, const char* key, const std::string& where, float& out, float lo, float hi) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (!v.is_number()) return Fail(where + "/" + key, "must be a number");
        float f = v.get<float>();
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(f >= lo && f <= hi))
            return Fail(where + "/" + key, "must lie between " + Short(lo) + " and " + Short(hi));
        out = f;
        return true;
    }
    // std::to_string writes six decimals, so trailing zeros go first and then a bare point:
    // 0.001000 becomes 0.001, while 60.000000 is cut to "60." and then to 60.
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

// Sets the layer's type and gathers the keys that type may have: the shared ones plus its own. It
// must run before the other readers, which don't look at the type: a "lowpass" on a tone has been
// refused here by then.
bool ReadType(const json& j, const std::string& where, SoundLayer& L, Reader& r) {
    if (!j.contains("type") || !j["type"].is_string())
        return r.Fail(where + "/type", "a layer needs a type: noise, tone, chirp or notes");
    const std::string type = j["type"].get<std::string>();
    std::set<std::string> keys = {"type", "start", "duration", "gain", "pan", "envelope", "tremolo", "repeat", "every"};
    if (type == "noise") L.type = SoundLayerType::Noise, keys.insert({"lowpass", "highpass"});
    else if (type == "tone") L.type = SoundLayerType::Tone, keys.insert({"wave", "frequency", "glide"});
    else if (type == "chirp") L.type = SoundLayerType::Chirp, keys.insert({"wave", "from", "to"});
    else if (type == "notes") L.type = SoundLayerType::Notes, keys.insert({"wave", "step", "notes"});
    else return r.Fail(where + "/type", "unknown layer type \"" + type + "\" (noise, tone, chirp or notes)");
    return r.OnlyKeys(j, where, keys);
}

// Asks for the numbers of all types at once; keys foreign to this type were refused in ReadType,
// so those fields keep their defaults.
bool ReadNumbers(const json& j, const std::string& where, SoundLayer& L, Reader& r) {
    return r.Number(j, "start", where, L.start, 0, kMaxSeconds) &&
           r.Number(j, "duration", where, L.duration, 0.001f, kMaxSeconds) &&
           r.Number(j, "gain", where, L.gain, 0, 4) && r.Number(j, "pan", where, L.pan, -1, 1) &&
           r.Number(j, "every", where, L.every, 0, kMaxSeconds) &&
           r.Number(j, "lowpass", where, L.lowpass, 0, 20000) && r.Number(j, "highpass", where, L.highpass, 0, 20000) &&
           r.Number(j, "frequency", where, L.frequency, 1, 20000) && r.Number(j, "glide", where, L.glide, 1, 20000) &&
           r.Number(j, "from", where, L.from, 1, 20000) && r.Number(j, "to", where, L.to, 1, 20000) &&
           r.Number(j, "step", where, L.step, 0.01f, 10);
}

bool ReadShape(const json& j, const std::string& where, SoundLayer& L, Reader& r) {
    if (j.contains("wave")) {
        static const std::pair<const char*, SoundWave> kWaves[] = {{"sine", SoundWave::Sine},
                                                                   {"square", SoundWave::Square},
                                                                   {"saw", SoundWave::Saw},
                                                                   {"triangle", SoundWave::Triangle}};
        bool ok = false;
        // A "wave" that is not a string equals none of the names, so it ends in the same error as
        // an unknown name.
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
    return true;
}

// Appends the frequencies to L.notes, which must start empty. An empty list is an error, and a bad
// note is named by its index, as in /layers/0/notes/2.
bool ReadNotes(const json& j, const std::string& where, SoundLayer& L, Reader& r) {
    if (!j.contains("notes") || !j["notes"].is_array() || j["notes"].empty())
        return r.Fail(where + "/notes", "a notes layer needs a list of frequencies (0 for a rest)");
    for (size_t i = 0; i < j["notes"].size(); ++i) {
        const json& n = j["notes"][i];
        if (!n.is_number() || n.get<float>() < 0 || n.get<float>() > 20000)
            return r.Fail(where + "/notes/" + std::to_string(i), "a note is a frequency from 0 to 20000 Hz");
        L.notes.push_back(n.get<float>());
    }
    return true;
}

// Fills a fresh L, which may be left partly set on failure. The length check comes last because
// span() needs the timing fields and the repeat count.
bool ReadLayer(const json& j, const std::string& where, SoundLayer& L, Reader& r) {
    if (!j.is_object()) return r.Fail(where, "a layer is an object");
    if (!ReadType(j, where, L, r) || !ReadNumbers(j, where, L, r)) return false;
    if (j.contains("repeat")) {
        if (!j["repeat"].is_number_integer() || j["repeat"].get<int>() < 1 || j["repeat"].get<int>() > 1000)
            return r.Fail(where + "/repeat", "must be a whole number from 1 to 1000");
        L.repeat = j["repeat"].get<int>();
        // Without "every" the gap would stay 0 and all copies would start together.
        if (L.repeat > 1 && !j.contains("every")) return r.Fail(where + "/every", "a repeated layer needs \"every\"");
    }
    if (!ReadShape(j, where, L, r)) return false;
    if (L.type == SoundLayerType::Notes && !ReadNotes(j, where, L, r)) return false;
    // Counts to the end of the last copy: start 1, four copies every 0.5 and a copy length of 0.2
    // give 1 + 1.5 + 0.2 = 2.7 seconds.
    if (L.start + L.span() > kMaxSeconds) return r.Fail(where, "a sound may last at most 60 seconds");
    return true;
}

}  // namespace

// Checks the top-level entries before the layers. After a failure `out` is not usable: its layers
// may hold those read before the fault, while the other fields have not been set from this recipe.
bool ReadSoundRecipe(const json& j, SoundRecipe& out, std::string& error) {
    // Fail writes only into an empty string, so a message left by an earlier call would hide this
    // one's.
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
    out.layers.clear();
    float end = 0.0f;
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        SoundLayer L;
        if (!ReadLayer(j["layers"][i], "/layers/" + std::to_string(i), L, r)) return false;
        end = std::max(end, L.start + L.span());
        out.layers.push_back(std::move(L));
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = static_cast<int>(channels);
    out.gain = gain;
    // 0 means no duration was given, since a given one is at least 0.001; the clip then lasts
    // until its latest copy ends.
    out.duration = duration > 0.0f ? duration : end;
    out.seed = static_cast<uint32_t>(seed);
    return true;
}

}  // namespace tg
