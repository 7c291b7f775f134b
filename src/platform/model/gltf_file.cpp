/*
 * Loads glTF models through tinygltf and gives the readers node and accessor data in the engine's
 * space. ReadFile answers from a small static cache when the file's stamp is unchanged, and
 * otherwise goes through Parse. Node paths, scene membership and world matrices all come from one
 * depth-first Walk, which visits a parent before its children so that their results can build on
 * its own. ReadFloats and ReadInts let View check an accessor's bounds before Component decodes
 * each value; they do not mirror anything, so callers apply ToOurs themselves.
 */
#include "platform/model/gltf_file.h"

#include <cstring>
#include <map>
#include <memory>

namespace tg::gltf {

namespace {

// A model file is read once for its mesh and once for each of its clips: the last few parsed files are
// kept, known by their size and time of change.
struct Parsed {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    // Const because it is shared by later reads; ReadFile hands out copies, so a caller may change
    // its own model.
    std::shared_ptr<const tinygltf::Model> model;
};
// The map is built on the first call, so it does not depend on the order in which static objects
// are initialised.
std::map<std::string, Parsed>& ParsedFiles() {
    static std::map<std::string, Parsed> files;
    return files;
}

bool Parse(const std::filesystem::path& file, tinygltf::Model& out, std::string& error);

}  // namespace

bool ReadFile(const std::filesystem::path& file, tinygltf::Model& out, std::string& error) {
    std::error_code ec;
    // The stamp is taken before parsing. If the file changes while it is being parsed, the stored
    // stamp is the old one and the next read parses again.
    const auto time = std::filesystem::last_write_time(file, ec);
    // A failure of either query leaves ec set. The cache is then bypassed, but Parse still runs
    // and reports its own error.
    const uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
    auto& files = ParsedFiles();
    auto it = files.find(file.string());
    if (!ec && it != files.end() && it->second.time == time && it->second.size == size) {
        out = *it->second.model;
        return true;
    }
    if (!Parse(file, out, error)) return false;
    if (ec) return true;
    // At 16 entries the whole cache is dropped rather than one chosen entry; this costs only a new
    // parse of files still in use.
    if (files.size() >= 16) files.clear();
    files[file.string()] = {time, size, std::make_shared<const tinygltf::Model>(out)};
    return true;
}

namespace {

bool Parse(const std::filesystem::path& file, tinygltf::Model& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const std::string ext = file.extension().string();
    const bool ok = ext == ".glb" ? loader.LoadBinaryFromFile(&out, &err, &warn, file.string())
                                  : loader.LoadASCIIFromFile(&out, &err, &warn, file.string());
    if (!ok) {
        error = "not a readable glTF 2.0 file" + (err.empty() ? std::string() : " (" + err + ")");
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return false;
    }
    // A prefix test: "2.0" and "2.1" pass, "1.0" and an empty version do not.
    if (out.asset.version.rfind("2.", 0) != 0) {
        error = "not a glTF 2.0 file (version '" + out.asset.version + "')";
        return false;
    }
    return true;
}

}  // namespace

Matrix4 ToOurs(const Matrix4& m) {
    // S M S with S = diag(-1, 1, 1, 1): flip the sign of row 0 and of column 0 (their crossing keeps it).
    Matrix4 r = m;
    // At i = 0 the corner element is negated twice and so keeps its sign. A translation of (5, 1,
    // 2) in the last column becomes (-5, 1, 2).
    for (int i = 0; i < 4; ++i) {
        r.at(0, i) = -r.at(0, i);
        r.at(i, 0) = -r.at(i, 0);
    }
    return r;
}

// tinygltf leaves a property the file omits as an empty vector, so the identity defaults stand.
// Scale is copied without a sign change, because mirroring an axis does not alter the scale along
// it.
void LocalTRS(const tinygltf::Node& node, Vector3& t, Quaternion& r, Vector3& s) {
    t = Vector3::zero();
    r = Quaternion::identity();
    s = Vector3::one();
    if (node.translation.size() == 3)
        t = ToOurs(Vector3{float(node.translation[0]), float(node.translation[1]), float(node.translation[2])});
    if (node.rotation.size() == 4)
        r = ToOurs(Quaternion{float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]),
                              float(node.rotation[3])});
    if (node.scale.size() == 3) s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
}

Matrix4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix takes precedence over separate translation, rotation and scale. Its 16 values
    // are copied in glTF's column-major order, which Matrix4::m must share.
    if (node.matrix.size() == 16) {
        Matrix4 m;
        for (int i = 0; i < 16; ++i) m.m[i] = float(node.matrix[i]);
        return ToOurs(m);
    }
    Vector3 t, s;
    Quaternion r;
    LocalTRS(node, t, r, s);
    return Matrix4::TRS(t, r, s);
}

namespace {

// Depth-first over the default scene; a node met twice (a cycle or a shared child) is walked once.
template <class Visit>
void Walk(const tinygltf::Model& model, Visit visit) {
    // Without a default scene the first one is used. If the file has no scenes, nothing is visited
    // and callers keep their initial values.
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex >= int(model.scenes.size())) return;
    std::vector<bool> seen(model.nodes.size(), false);
    struct Item { int node; int parent; };
    std::vector<Item> stack;
    // Pushed in reverse so that nodes pop in file order: a top A with children B and C is visited
    // as A, B, C.
    for (auto it = model.scenes[sceneIndex].nodes.rbegin(); it != model.scenes[sceneIndex].nodes.rend(); ++it)
        stack.push_back({*it, -1});
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        // Node numbers come from the file, so the range is tested before they index anything.
        if (item.node < 0 || item.node >= int(model.nodes.size()) || seen[item.node]) continue;
        seen[item.node] = true;
        // The visit must come before the children are pushed: NodePaths and NodeWorlds read the
        // parent's entry when the child is visited.
        visit(item.node, item.parent);
        const auto& kids = model.nodes[item.node].children;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, item.node});
    }
}

}  // namespace

std::vector<std::string> NodePaths(const tinygltf::Model& model) {
    std::vector<std::string> paths(model.nodes.size());
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    const bool oneTop = sceneIndex < int(model.scenes.size()) && model.scenes[sceneIndex].nodes.size() == 1;
    Walk(model, [&](int node, int parent) {
        const std::string& name = model.nodes[node].name;
        // With two tops, "Body" keeps its name and its child is "Body/Neck"; as a single top it is
        // "" and the child is just "Neck".
        if (parent < 0) paths[node] = oneTop ? std::string() : name;
        else paths[node] = paths[parent].empty() ? name : paths[parent] + "/" + name;
    });
    return paths;
}

// Paths alone cannot answer this, since a single top node and a node outside the scene both have
// the path "".
std::vector<bool> NodesInScene(const tinygltf::Model& model) {
    std::vector<bool> in(model.nodes.size(), false);
    Walk(model, [&](int node, int) { in[node] = true; });
    return in;
}

std::vector<Matrix4> NodeWorlds(const tinygltf::Model& model) {
    std::vector<Matrix4> worlds(model.nodes.size());
    Walk(model, [&](int node, int parent) {
        Matrix4 local = LocalMatrix(model.nodes[node]);
        // The parent's matrix stands on the left, so a point goes through the local transform
        // first. Nodes the walk does not reach keep a default Matrix4.
        worlds[node] = parent < 0 ? local : worlds[parent] * local;
    });
    return worlds;
}

namespace {

// The accessor's bytes: element i, component c at base + i * stride + c * size. false if out of range.
bool View(const tinygltf::Model& model, int index, int width, const unsigned char*& base, size_t& stride,
          size_t& componentSize) {
    if (index < 0 || index >= int(model.accessors.size())) return false;
    const auto& a = model.accessors[index];
    if (tinygltf::GetNumComponentsInType(a.type) != width) return false;
    // Accessors without a buffer view and sparse ones are refused, as their values cannot be read
    // straight from one run of bytes.
    if (a.bufferView < 0 || a.bufferView >= int(model.bufferViews.size()) || a.sparse.isSparse) return false;
    const auto& v = model.bufferViews[a.bufferView];
    if (v.buffer < 0 || v.buffer >= int(model.buffers.size())) return false;
    const auto& data = model.buffers[v.buffer].data;
    const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (size <= 0) return false;
    componentSize = size_t(size);
    const size_t packed = componentSize * size_t(width);
    // A byteStride of 0 means the elements are tightly packed.
    stride = v.byteStride ? v.byteStride : packed;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 float triples at stride 32
    // need 2 * 32 + 12 = 76 bytes.
    const size_t need = a.count == 0 ? 0 : (a.count - 1) * stride + packed;
    // Start is compared first, so the subtraction after it cannot go below zero.
    if (start > data.size() || need > data.size() - start || a.byteOffset + need > v.byteLength) return false;
    base = data.data() + start;
    return true;
}

// Multi-byte values are copied with memcpy because the pointer may not be aligned for them. Signed
// normalised values are clamped: a byte of -128 would give -128 / 127, just under -1. A double
// holds every 32-bit integer exactly, so indices survive the trip.
double Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0 : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: { auto b = int8_t(p[0]); return normalized ? std::max(b / 127.0, -1.0) : b; }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t u; std::memcpy(&u, p, 2); return normalized ? u / 65535.0 : u; }
        case TINYGLTF_COMPONENT_TYPE_SHORT: { int16_t s; std::memcpy(&s, p, 2); return normalized ? std::max(s / 32767.0, -1.0) : s; }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t u; std::memcpy(&u, p, 4); return u; }
        default: return 0.0;
    }
}

}  // namespace

bool ReadFloats(const tinygltf::Model& model, int accessor, int width, std::vector<float>& out) {
    const unsigned char* base;
    size_t stride, size;
    if (!View(model, accessor, width, base, stride, size)) return false;
    const auto& a = model.accessors[accessor];
    out.resize(a.count * size_t(width));
    for (size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < width; ++c)
            out[i * width + c] = float(Component(base + i * stride + c * size, a.componentType, a.normalized));
    return true;
}

bool ReadInts(const tinygltf::Model& model, int accessor, int width, std::vector<uint32_t>& out) {
    const unsigned char* base;
    size_t stride, size;
    if (!View(model, accessor, width, base, stride, size)) return false;
    const auto& a = model.accessors[accessor];
    // Float accessors are refused rather than cut down to whole numbers.
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
    out.resize(a.count * size_t(width));
    for (size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < width; ++c)
            out[i * width + c] = uint32_t(Component(base + i * stride + c * size, a.componentType, false));
    return true;
}

}  // namespace tg::gltf
