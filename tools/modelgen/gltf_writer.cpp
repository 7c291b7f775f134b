/*
 * Turns a Model into the bytes of a .glb. The helpers append their numbers to one shared Buffer,
 * which holds the binary bytes and the accessor and view lists, and hand back JSON that refers to
 * those lists by index. WriteGlb calls them in a fixed order, which settles both the indices and
 * the byte layout, then copies the lists into the document and packs the two chunks. Data added to
 * the Buffer after that copy would not be described in the file.
 */
#include "gltf_writer.h"

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

namespace modelgen {
namespace {

using nlohmann::json;

// Rounded to 1/65536: far below what shows, and stable against the last bit of a sine.
float Q(float v) {
    // The scale is a power of two, so rounding is the one step that moves the value: 0.1 becomes
    // 6554 / 65536, about 0.100006.
    float r = std::round(v * 65536.0f) / 65536.0f;
    // A value such as -0.000005 rounds to -0, which equals 0 but has other bytes.
    return r == 0.0f ? 0.0f : r;  // no negative zero
}

// Gathers the file's single binary buffer. The numbers handed out are positions in accessors and
// views, so entries must not be removed or reordered. Each Add method follows the same steps:
// align, note the offset, append the bytes, then let AddView measure what was appended.
class Buffer {
public:
    json accessors = json::array(), views = json::array();
    std::string bytes;

    // Here width is the count of floats in one element: six floats of width 3 give a count of 2. A
    // target of 0 leaves the view without one, as for animation keys and matrices.
    int Add(const std::vector<float>& data, const char* type, int width, bool minMax = false, int target = 0) {
        Align();
        const size_t offset = bytes.size();
        for (float f : data) Put(&f, 4);
        json a = {{"bufferView", AddView(offset, target)}, {"componentType", 5126},
                  {"count", data.size() / width}, {"type", type}};
        // glTF demands bounds for positions and for key times. They are taken from the same
        // rounded floats that were written, so they match the data exactly.
        if (minMax) AddBounds(a, data, width);
        accessors.push_back(a);
        return int(accessors.size()) - 1;
    }
    // With normalized set, a reader maps the bytes 0..255 to 0..1, which suits colours and
    // weights; joint indices must stay whole numbers.
    int AddBytes(const std::vector<uint8_t>& data, const char* type, int width, int componentType, bool normalized) {
        Align();
        const size_t offset = bytes.size();
        Put(data.data(), data.size());
        json a = {{"bufferView", AddView(offset, 34962)}, {"componentType", componentType},
                  {"count", data.size() / width}, {"type", type}};
        if (normalized) a["normalized"] = true;
        accessors.push_back(a);
        return int(accessors.size()) - 1;
    }
    int AddRawView(const std::string& data) {  // a buffer view of bytes (a picture), no accessor
        Align();
        const size_t offset = bytes.size();
        bytes += data;
        return AddView(offset, 0);
    }
    int AddIndices(const std::vector<uint32_t>& idx) {
        Align();
        const size_t offset = bytes.size();
        for (uint32_t i : idx) Put(&i, 4);
        accessors.push_back({{"bufferView", AddView(offset, 34963)}, {"componentType", 5125},
                             {"count", idx.size()}, {"type", "SCALAR"}});
        return int(accessors.size()) - 1;
    }

private:
    // Copies memory as it lies, so numbers take the machine's byte order; glTF expects
    // little-endian.
    void Put(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
    // Padding goes in before the next block's offset is noted, so it belongs to no view: after a
    // 10-byte picture, two zeros follow and the next block starts at 12.
    void Align() { while (bytes.size() % 4) bytes.push_back('\0'); }
    // The length reaches to the present end of bytes, so call this straight after the block is
    // appended and before any further padding.
    int AddView(size_t offset, int target) {
        json v = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size() - offset}};
        if (target) v["target"] = target;
        views.push_back(v);
        return int(views.size()) - 1;
    }
    static void AddBounds(json& a, const std::vector<float>& d, int width) {
        std::vector<float> lo(width, 1e30f), hi(width, -1e30f);
        for (size_t i = 0; i < d.size(); ++i) {
            lo[i % width] = std::min(lo[i % width], d[i]);
            hi[i % width] = std::max(hi[i % width], d[i]);
        }
        a["min"] = lo;
        a["max"] = hi;
    }
};

// glTF's space: x mirrored.
void PushPoint(std::vector<float>& out, Vector3 v) { out.insert(out.end(), {Q(-v.x), Q(v.y), Q(v.z)}); }
// Mirroring x keeps a turn about x and reverses turns about y and z. A quarter turn about y, (0,
// 0.707, 0, 0.707), is written as (0, -0.707, 0, 0.707).
void PushRotation(std::vector<float>& out, Quaternion q) {
    q = q.normalized();
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};  // one sign for each rotation
    out.insert(out.end(), {Q(q.x), Q(-q.y), Q(-q.z), Q(q.w)});
}

// Parts at glTF's defaults are left out. Position and rotation are compared after rounding, so an
// offset too small for the grid vanishes too. Scale needs no mirroring, as flipping x twice
// cancels.
json NodeJson(const Node& n) {
    json j = {{"name", n.name}};
    std::vector<float> t, r, s;
    PushPoint(t, n.position);
    PushRotation(r, n.rotation);
    if (t != std::vector<float>{0, 0, 0}) j["translation"] = t;
    if (r != std::vector<float>{0, 0, 0, 1}) j["rotation"] = r;
    if (n.scale.x != 1 || n.scale.y != 1 || n.scale.z != 1) j["scale"] = {Q(n.scale.x), Q(n.scale.y), Q(n.scale.z)};
    return j;
}

json MeshJson(const MeshData& m, bool skinned, Buffer& buf) {
    std::vector<float> pos, nrm, uv;
    std::vector<uint8_t> col, joints, weights;
    for (const Vertex& v : m.vertices) {
        PushPoint(pos, v.position);
        PushPoint(nrm, v.normal);
        uv.insert(uv.end(), {0.0f, Q(v.sway)});
        // Facet shading can lift a channel above 1; without the clamp it would wrap round in the
        // byte.
        for (float c : {v.color.r, v.color.g, v.color.b, v.color.a})
            col.push_back(uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)));
        joints.insert(joints.end(), v.joints.begin(), v.joints.end());
        // Weights as normalised bytes that sum to exactly 255.
        int left = 255;
        // The last weight takes what is left. For 0.5, 0.5, 0, 0 the first rounds to 128, the
        // second is held to the remaining 127, and the others get 0.
        for (int k = 0; k < 4; ++k) {
            int w = k == 3 ? left : std::min(left, int(std::lround(v.weights[k] * 255.0f)));
            weights.push_back(uint8_t(w));
            left -= w;
        }
    }
    // A braced list is evaluated left to right, so the blocks always land in the buffer in this
    // order.
    json attributes = {{"POSITION", buf.Add(pos, "VEC3", 3, true, 34962)},
                       {"NORMAL", buf.Add(nrm, "VEC3", 3, false, 34962)},
                       {"COLOR_0", buf.AddBytes(col, "VEC4", 4, 5121, true)}};
    // A texture takes over the one coordinate set, so a mesh with an image carries its uv and not
    // its sway.
    if (m.image >= 0) {
        uv.clear();
        for (const Vertex& v : m.vertices) uv.insert(uv.end(), {Q(v.uv.x), Q(v.uv.y)});
    }
    if (m.swaying || m.image >= 0) attributes["TEXCOORD_0"] = buf.Add(uv, "VEC2", 2, false, 34962);
    if (skinned) {
        attributes["JOINTS_0"] = buf.AddBytes(joints, "VEC4", 4, 5121, false);
        attributes["WEIGHTS_0"] = buf.AddBytes(weights, "VEC4", 4, 5121, true);
    }
    // Indices keep their order: mirroring x turns Tri's winding into the counter-clockwise front
    // face glTF expects. An image of -1 gives material 0.
    return {{"name", m.name},
            {"primitives", json::array({{{"attributes", attributes}, {"indices", buf.AddIndices(m.indices)},
                                         {"material", m.image + 1}}})}};
}

// stb's PNG writer is deterministic: the same pixels give the same bytes.
std::string Png(const Image& img) {
    // The pixels must fill width * height * 4 bytes, since the row stride is width * 4.
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size_t(size)); },
        &out, img.width, img.height, 4, img.rgba.data(), img.width * 4);
    return out;
}

// Material 0 is plain vertex colour; material 1 + i is textured by image i (repeating, mipmapped).
void AddImages(const Model& model, Buffer& buf, json& doc) {
    json materials = json::array({{{"name", "vertex colour"}, {"pbrMetallicRoughness", {{"metallicFactor", 0.0}, {"roughnessFactor", 0.9}}}}});
    // glTF does not allow empty lists, so images, textures and samplers are left out altogether.
    if (model.images.empty()) {
        doc["materials"] = materials;
        return;
    }
    json images = json::array(), textures = json::array();
    // Image i, texture i and material i + 1 are added in step, which is what the material number
    // in MeshJson counts on.
    for (size_t i = 0; i < model.images.size(); ++i) {
        const Image& img = model.images[i];
        images.push_back({{"name", img.name}, {"mimeType", "image/png"}, {"bufferView", buf.AddRawView(Png(img))}});
        textures.push_back({{"source", i}, {"sampler", 0}});
        materials.push_back({{"name", img.name},
                             {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", i}}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.8}}}});
    }
    doc["images"] = images;
    doc["textures"] = textures;
    doc["samplers"] = json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
    doc["materials"] = materials;
}

// World matrices of the nodes at rest, for the inverse bind matrices.
std::vector<tg::Matrix4> RestWorlds(const Model& model) {
    std::vector<tg::Matrix4> w(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {  // parents come before their children
        const Node& n = model.nodes[i];
        tg::Matrix4 local = tg::Matrix4::TRS(n.position, n.rotation, n.scale);
        // A parent listed after its child would still hold its starting matrix here.
        w[i] = n.parent < 0 ? local : w[n.parent] * local;
    }
    return w;
}

json SkinJson(const Model& model, Buffer& buf) {
    const auto worlds = RestWorlds(model);
    std::vector<float> ibm;
    // The matrices follow the order of model.joints, because the vertices' joint numbers index
    // that list. Each one takes a point from the model's space into the joint's rest space.
    // Columns run in the outer loop since glTF stores matrices column by column, and entry (0, 0),
    // flipped twice, keeps its sign.
    for (int j : model.joints) {
        tg::Matrix4 m = worlds[j].inverse();
        // Mirrored: S M S flips row 0 and column 0.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) ibm.push_back(Q(m.at(r, c) * ((r == 0) != (c == 0) ? -1.0f : 1.0f)));
    }
    return {{"joints", model.joints}, {"inverseBindMatrices", buf.Add(ibm, "MAT4", 16)}};
}

// Each track becomes one sampler and one channel. Linear interpolation pairs keys with values by
// position, so a track needs as many values as times.
json ClipJson(const Clip& clip, Buffer& buf) {
    json samplers = json::array(), channels = json::array();
    for (const Track& t : clip.tracks) {
        std::vector<float> times, values;
        for (float x : t.times) times.push_back(Q(x));
        if (t.channel == Channel::Rotation)
            for (Quaternion q : t.rotations) PushRotation(values, q);
        else if (t.channel == Channel::Translation)
            for (Vector3 v : t.values) PushPoint(values, v);
        else
            for (Vector3 v : t.values) values.insert(values.end(), {Q(v.x), Q(v.y), Q(v.z)});
        const bool rot = t.channel == Channel::Rotation;
        samplers.push_back({{"input", buf.Add(times, "SCALAR", 1, true)},
                            {"output", buf.Add(values, rot ? "VEC4" : "VEC3", rot ? 4 : 3)},
                            {"interpolation", "LINEAR"}});
        const char* path = rot ? "rotation" : t.channel == Channel::Translation ? "translation" : "scale";
        channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", t.node}, {"path", path}}}});
    }
    return {{"name", clip.name}, {"samplers", samplers}, {"channels", channels},
            {"extras", {{"wrapMode", clip.wrapMode}}}};
}

}  // namespace

std::string WriteGlb(const Model& model) {
    Buffer buf;
    json doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "Tallgrass modelgen"}};
    json nodes = json::array();
    // The model's nodes go in first and keep their own numbers, so parents, skin joints and
    // animation targets can be written unchanged. Mesh nodes follow: with 10 nodes, mesh 0 is node
    // 10.
    for (const Node& n : model.nodes) nodes.push_back(NodeJson(n));
    const bool skinned = !model.joints.empty();
    json meshes = json::array();
    for (const MeshData& m : model.meshes) {
        meshes.push_back(MeshJson(m, skinned, buf));
        json n = {{"name", m.name}, {"mesh", meshes.size() - 1}};
        if (skinned) n["skin"] = 0;
        nodes.push_back(n);
    }
    // Children lists; mesh nodes go under the top node when there is one.
    std::vector<int> tops;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        int p = model.nodes[i].parent;
        if (p < 0) tops.push_back(int(i));
        else nodes[p]["children"].push_back(i);
    }
    for (size_t m = 0; m < model.meshes.size(); ++m) {
        int index = int(model.nodes.size() + m);
        // With several tops, a mesh node becomes a top of its own instead.
        if (tops.size() == 1) nodes[tops[0]]["children"].push_back(index);
        else tops.push_back(index);
    }
    doc["nodes"] = nodes;
    doc["meshes"] = meshes;
    AddImages(model, buf, doc);
    doc["scenes"] = json::array({{{"nodes", tops}}});
    doc["scene"] = 0;
    if (skinned) doc["skins"] = json::array({SkinJson(model, buf)});
    if (!model.clips.empty()) {
        json anims = json::array();
        for (const Clip& c : model.clips) anims.push_back(ClipJson(c, buf));
        doc["animations"] = anims;
    }
    while (buf.bytes.size() % 4) buf.bytes.push_back('\0');
    // By now the meshes, pictures, skin and clips are all in the buffer, so its length and lists
    // are final.
    doc["buffers"] = json::array({{{"byteLength", buf.bytes.size()}}});
    doc["accessors"] = buf.accessors;
    doc["bufferViews"] = buf.views;

    // Both chunks must be a multiple of four bytes long; the text is filled up with spaces, which
    // JSON parsers skip.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    std::string out;
    u32(out, 0x46546C67);  // "glTF"
    u32(out, 2);
    // The total counts the 12-byte header and an 8-byte header before each chunk: 100 bytes of
    // text and 40 of data give 168. The field has 32 bits, so the file must stay below 4 GiB.
    u32(out, uint32_t(12 + 8 + text.size() + 8 + buf.bytes.size()));
    u32(out, uint32_t(text.size()));
    u32(out, 0x4E4F534A);  // "JSON"
    out += text;
    u32(out, uint32_t(buf.bytes.size()));
    u32(out, 0x004E4942);  // "BIN"
    out += buf.bytes;
    return out;
}

}  // namespace modelgen
