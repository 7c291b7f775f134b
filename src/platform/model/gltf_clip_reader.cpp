// Animation clips from glTF files: one glTF animation (named by the asset path's part, else the first)
// becomes a clip of its target nodes' paths from the scene's top, so it drives objects named like the
// model's nodes. Rotations become Euler degrees, each key unwrapped to the nearest turn of the one before,
// so per-axis interpolation takes the short way. Cubic-spline keys keep their values (as smooth keys).
// The animation's extras may give "wrapMode" ("Loop", "Once", ...).
#include <map>

#include "platform/anim/clip_json.h"
#include "platform/model/gltf_file.h"

namespace tg {
namespace {

// Adds or takes off whole turns until the angle lies within 180 degrees of the previous one: 350
// after 10 differs by 340, so it becomes -10. A difference of exactly 180 is left alone.
float NearestTurn(float angle, float previous) {
    while (angle - previous > 180.0f) angle -= 360.0f;
    while (angle - previous < -180.0f) angle += 360.0f;
    return angle;
}

// The curve must already hold the earlier keys, since its last value is the reference. The first
// key is measured from zero, so each of its angles lands in -180..180.
Vector3 UnwrappedEuler(Quaternion q, const Curve& curve) {
    Vector3 e = q.eulerAngles();
    Vector3 prev = curve.keys.empty() ? Vector3::zero() : curve.keys.back().value;
    return {NearestTurn(e.x, prev.x), NearestTurn(e.y, prev.y), NearestTurn(e.z, prev.z)};
}

bool ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& anim, const tinygltf::AnimationChannel& ch,
                 Curve& curve, float& length, std::string& error) {
    if (ch.sampler < 0 || ch.sampler >= int(anim.samplers.size())) return error = "a channel has no sampler", false;
    const auto& s = anim.samplers[ch.sampler];
    const bool rotation = ch.target_path == "rotation";
    const int width = rotation ? 4 : 3;
    std::vector<float> times, values;
    if (!gltf::ReadFloats(model, s.input, 1, times) || !gltf::ReadFloats(model, s.output, width, values))
        return error = "a channel's keys are unreadable", false;
    const bool cubic = s.interpolation == "CUBICSPLINE";
    const size_t per = cubic ? 3 : 1;
    // A cubic key stores three values (in-tangent, value, out-tangent), so 5 cubic rotation keys
    // need 5 * 4 * 3 = 60 floats. This exact match keeps the indexing below inside the array.
    if (times.empty() || values.size() != times.size() * width * per)
        return error = "a channel's times and values do not match", false;
    curve.interpolation = cubic ? KeyInterpolation::Smooth
                                : s.interpolation == "STEP" ? KeyInterpolation::Step : KeyInterpolation::Linear;
    for (size_t i = 0; i < times.size(); ++i) {
        // The first key may sit at 0 but not before it; each later one must be strictly later, so
        // two keys at one time are refused.
        if (times[i] < 0.0f || (!curve.keys.empty() && times[i] <= curve.keys.back().time))
            return error = "a channel's times are not increasing", false;
        // Steps over the in-tangent to the middle value of a cubic key: for rotation key 2 that is
        // float (2 * 3 + 1) * 4 = 28. The tangents are not used.
        const float* v = &values[(i * per + (cubic ? 1 : 0)) * width];
        Keyframe k;
        k.time = times[i];
        if (rotation) k.value = UnwrappedEuler(gltf::ToOurs(Quaternion{v[0], v[1], v[2], v[3]}).normalized(), curve);
        else if (ch.target_path == "translation") k.value = gltf::ToOurs(Vector3{v[0], v[1], v[2]});
        else k.value = {v[0], v[1], v[2]};
        curve.keys.push_back(k);
        // The caller passes the clip's own length, so it grows to the latest key over all
        // channels.
        length = std::max(length, k.time);
    }
    return true;
}

// A missing or non-string wrapMode leaves the mode at Default and is no error.
WrapMode WrapFromExtras(const tinygltf::Value& extras) {
    WrapMode mode = WrapMode::Default;
    if (extras.IsObject() && extras.Has("wrapMode") && extras.Get("wrapMode").IsString())
        WrapModeFromName(extras.Get("wrapMode").Get<std::string>(), mode);
    return mode;
}

std::shared_ptr<AnimationClip> ReadClip(const std::filesystem::path& file, const std::string& part, std::string& error) {
    tinygltf::Model model;
    if (!gltf::ReadFile(file, model, error)) return nullptr;
    const tinygltf::Animation* anim = nullptr;
    for (const auto& a : model.animations)
        if (part.empty() || a.name == part) {
            anim = &a;
            break;
        }
    if (!anim) return error = part.empty() ? "the file has no animation" : "the file has no animation named '" + part + "'", nullptr;
    const auto paths = gltf::NodePaths(model);
    const auto inScene = gltf::NodesInScene(model);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = anim->name.empty() ? file.stem().string() : anim->name;
    clip->wrapMode = WrapFromExtras(anim->extras);
    // Gathers the separate rotation, translation and scale channels of a node into one entry. The
    // map also sorts the clip's children by path, whatever the channel order in the file.
    std::map<std::string, ChildCurves> byPath;
    for (const auto& ch : anim->channels) {
        if (ch.target_path == "weights") continue;  // morph targets are not ours
        if (ch.target_node < 0 || ch.target_node >= int(model.nodes.size()) || !inScene[ch.target_node])
            return error = "a channel targets no node of the scene", nullptr;
        ChildCurves& c = byPath[paths[ch.target_node]];
        c.path = paths[ch.target_node];
        Curve& curve = ch.target_path == "rotation" ? c.rotation : ch.target_path == "translation" ? c.position : c.scale;
        // Entries are keyed by path, so two nodes with the same path that animate the same
        // property end up here too.
        if (!curve.empty()) return error = "two channels animate the same property of one node", nullptr;
        if (!ReadChannel(model, *anim, ch, curve, clip->length, error)) return nullptr;
    }
    // A pose with its only keys at time 0 is refused, as it has no span to play.
    if (clip->length <= 0.0f) return error = "the animation has no length (no keys after time 0)", nullptr;
    for (auto& [path, c] : byPath) clip->children.push_back(std::move(c));
    return clip;
}

// Registration happens as a side effect of initialising these constants; nothing reads their
// values here.
const bool kGlb = RegisterClipFileReader(".glb", ReadClip);
const bool kGltf = RegisterClipFileReader(".gltf", ReadClip);

}  // namespace
}  // namespace tg
