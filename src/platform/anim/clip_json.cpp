/*
 * Turns a JSON document into an AnimationClip and registers the loader for "clip" assets.
 * ParseAnimationClip takes the top-level entries first and the children after them; a child's
 * channels go through ReadCurve and its keys through ReadKey. The first fault fills `error` with
 * the JSON path where it lies and travels up as false or nullptr, so a half-read clip is not
 * handed out. A source without parsed JSON goes instead to the reader registered for its file
 * extension, if there is one.
 */
#include "platform/anim/clip_json.h"

#include <filesystem>
#include <map>

#include "platform/scene/assets.h"

namespace tg {
namespace {

using nlohmann::json;

// Returns false so that a caller can set the error and leave in one statement. Functions that
// return a pointer write `Fail(...), nullptr`: the comma drops the false and returns nullptr.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

bool ReadInterpolation(const json& j, const std::string& where, KeyInterpolation& out, std::string& error) {
    if (!j.is_string()) return Fail(error, where, "interpolation is \"linear\", \"smooth\" or \"step\"");
    const std::string s = j.get<std::string>();
    if (s == "linear") out = KeyInterpolation::Linear;
    else if (s == "smooth") out = KeyInterpolation::Smooth;
    else if (s == "step") out = KeyInterpolation::Step;
    else return Fail(error, where, "unknown interpolation \"" + s + "\" (linear, smooth or step)");
    return true;
}

bool ReadKey(const json& k, const std::string& where, Keyframe& out, std::string& error) {
    auto num = [](const json& v) { return v.is_number(); };
    // [0.5, 1, 2, 3] is time 0.5 with value (1, 2, 3). In the object form the `contains` tests
    // must stay ahead of the indexing, because operator[] on a const json object requires the key
    // to exist.
    if (k.is_array() && k.size() == 4 && num(k[0]) && num(k[1]) && num(k[2]) && num(k[3])) {
        out.time = k[0].get<float>();
        out.value = {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
    } else if (k.is_object() && k.contains("t") && num(k["t"]) && k.contains("v") && k["v"].is_array() &&
               k["v"].size() == 3 && num(k["v"][0]) && num(k["v"][1]) && num(k["v"][2])) {
        out.time = k["t"].get<float>();
        out.value = {k["v"][0].get<float>(), k["v"][1].get<float>(), k["v"][2].get<float>()};
    } else {
        return Fail(error, where, "a key is [time, x, y, z] or {\"t\": time, \"v\": [x, y, z]}");
    }
    if (out.time < 0.0f) return Fail(error, where, "a key's time cannot be negative");
    return true;
}

// Accepts a bare array of keys or an object that wraps the array under "keys". Keys are appended
// to `out`, which is expected to come in without any.
bool ReadCurve(const json& j, const std::string& where, KeyInterpolation fallback, Curve& out,
               std::string& error) {
    // Set before anything is read, so a bare array, or an object without its own "interpolation",
    // takes the clip's default.
    out.interpolation = fallback;
    const json* keys = &j;
    if (j.is_object()) {
        for (auto& [name, v] : j.items())
            if (name != "keys" && name != "interpolation")
                return Fail(error, where + "/" + name, "unknown entry (a curve has \"keys\" and \"interpolation\")");
        if (j.contains("interpolation") &&
            !ReadInterpolation(j["interpolation"], where + "/interpolation", out.interpolation, error))
            return false;
        if (!j.contains("keys")) return Fail(error, where, "a curve needs \"keys\"");
        keys = &j["keys"];
    }
    // ParseAnimationClip calls back() on the keys of a curve that was read, so an empty one must
    // not get through.
    if (!keys->is_array() || keys->empty()) return Fail(error, where, "a curve needs at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        Keyframe k;
        if (!ReadKey((*keys)[i], where + "/" + std::to_string(i), k, error)) return false;
        // Strictly increasing: times 0, 0.5, 0.5 fail at index 2. Neighbouring keys therefore have
        // a time span above zero between them.
        if (!out.keys.empty() && k.time <= out.keys.back().time)
            return Fail(error, where + "/" + std::to_string(i), "keys must be in increasing time order");
        out.keys.push_back(k);
    }
    return true;
}

}  // namespace

// Matches the exact spelling, case included, and leaves `out` untouched when the name is unknown.
bool WrapModeFromName(const std::string& name, WrapMode& out) {
    static const std::pair<const char*, WrapMode> kNames[] = {{"Default", WrapMode::Default},
                                                              {"Once", WrapMode::Once},
                                                              {"Loop", WrapMode::Loop},
                                                              {"PingPong", WrapMode::PingPong},
                                                              {"ClampForever", WrapMode::ClampForever}};
    for (auto& [n, m] : kNames)
        if (name == n) {
            out = m;
            return true;
        }
    return false;
}

std::shared_ptr<AnimationClip> ParseAnimationClip(const json& j, const std::string& fallbackName,
                                                  std::string& error) {
    if (!j.is_object()) {
        Fail(error, "/", "a clip is a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = fallbackName;
    KeyInterpolation defaultInterp = KeyInterpolation::Linear;
    bool hasLength = false;
    // The curves need the clip's default interpolation, but json iterates an object in sorted key
    // order, where "children" comes before "interpolation". This loop therefore only lets
    // "children" pass, and a second loop reads it once the default is known.
    for (auto& [key, v] : j.items()) {
        const std::string where = "/" + key;
        if (key == "kind") {
            // "kind" may be left out; if it is there, anything other than the string "clip" is
            // refused.
            if (v != "clip") return Fail(error, where, "this loader reads \"clip\" files"), nullptr;
        } else if (key == "name") {
            if (!v.is_string() || v.get<std::string>().empty())
                return Fail(error, where, "the name is a non-empty string"), nullptr;
            clip->name = v.get<std::string>();
        } else if (key == "length") {
            if (!v.is_number() || v.get<float>() <= 0.0f)
                return Fail(error, where, "the length is a positive number of seconds"), nullptr;
            clip->length = v.get<float>();
            hasLength = true;
        } else if (key == "wrapMode") {
            if (!v.is_string() || !WrapModeFromName(v.get<std::string>(), clip->wrapMode))
                return Fail(error, where, "wrapMode is Default, Once, Loop, PingPong or ClampForever"), nullptr;
        } else if (key == "interpolation") {
            if (!ReadInterpolation(v, where, defaultInterp, error)) return nullptr;
        } else if (key != "children") {
            return Fail(error, where, "unknown entry"), nullptr;
        }
    }
    // Checked after the loop because the fallback can be empty too, as when the loader has no file
    // to take a stem from. In that case the JSON has to bring its own "name".
    if (clip->name.empty()) return Fail(error, "/name", "the clip needs a name"), nullptr;
    if (!j.contains("children") || !j["children"].is_object())
        return Fail(error, "/children", "a clip needs \"children\": an object of child paths"), nullptr;

    // Latest key time over all channels of all children; it supplies a missing length and checks a
    // given one.
    float lastKey = 0.0f;
    for (auto& [path, channels] : j["children"].items()) {
        const std::string where = "/children/" + path;
        if (!channels.is_object())
            return Fail(error, where, "a child holds \"position\", \"rotation\" and/or \"scale\""), nullptr;
        ChildCurves cc;
        // "." in the JSON becomes the empty path; other paths are kept as written.
        cc.path = path == "." ? "" : path;
        for (auto& [channel, curve] : channels.items()) {
            Curve* target = channel == "position" ? &cc.position
                            : channel == "rotation" ? &cc.rotation
                            : channel == "scale"    ? &cc.scale
                                                    : nullptr;
            if (!target)
                return Fail(error, where + "/" + channel, "unknown channel (position, rotation or scale)"),
                       nullptr;
            if (!ReadCurve(curve, where + "/" + channel, defaultInterp, *target, error)) return nullptr;
            lastKey = std::max(lastKey, target->keys.back().time);
        }
        clip->children.push_back(std::move(cc));
    }
    // With position keys ending at 1.0 and rotation keys at 1.5, a clip without "length" lasts 1.5
    // seconds. If its only keys are at time 0, or it has no children, the result is 0 and the next
    // check refuses it.
    if (!hasLength) clip->length = lastKey;
    if (clip->length <= 0.0f)
        return Fail(error, "/length", "the clip has no length (give \"length\" or keys after time 0)"), nullptr;
    // The small slack forgives float rounding. A length beyond the last key is accepted, so 2.0
    // with a last key at 1.5 passes, while 1.0 fails.
    if (clip->length + 1e-6f < lastKey)
        return Fail(error, "/length", "the length is shorter than the last key"), nullptr;
    return clip;
}

namespace {
// The map lives inside the function so that it is built on first use. A module that registers its
// reader during static initialisation then finds it ready, whatever order the source files
// initialise in.
std::map<std::string, ClipFileReader>& ClipFileReaders() {
    static std::map<std::string, ClipFileReader> r;
    return r;
}

const bool kClipLoader = RegisterAssetLoader<AnimationClip>(
    "clip", [](const AssetSource& src, std::string& error) -> std::shared_ptr<AnimationClip> {
        // The key is what path::extension() gives, dot included and case kept. A file with no
        // reader for its extension falls through to the error below.
        if (!src.recipe && !src.file.empty()) {
            auto it = ClipFileReaders().find(src.file.extension().string());
            if (it != ClipFileReaders().end()) return it->second(src.file, src.part, error);
        }
        if (!src.recipe) {
            error = "a clip is a JSON file";
            return nullptr;
        }
        // stem() drops only the last extension, so "walk.clip.json" falls back to the name
        // "walk.clip".
        std::string stem = src.file.empty() ? std::string() : src.file.stem().string();
        return ParseAnimationClip(*src.recipe, stem, error);
    });
}  // namespace

// emplace keeps the reader that came first: a second one for the same extension is dropped and the
// call returns false.
bool RegisterClipFileReader(const std::string& extension, ClipFileReader reader) {
    return ClipFileReaders().emplace(extension, std::move(reader)).second;
}

}  // namespace tg
