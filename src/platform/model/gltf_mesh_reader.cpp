// Meshes from glTF files: every triangle primitive of the meshes placed in the default scene (or of one mesh
// or node named by the asset path's part), merged into one mesh with vertex colours (COLOR_0 times the
// material's base colour). A skinned node keeps its vertices in the skin's space and brings its skin.
#include <algorithm>

#include "platform/model/gltf_file.h"
#include "platform/render/mesh_recipe.h"

namespace tg {
namespace {

// White is the neutral factor: a primitive without a usable material keeps its vertex colours
// unchanged.
Color BaseColor(const tinygltf::Model& model, int material) {
    if (material < 0 || material >= int(model.materials.size())) return Color::white();
    const auto& f = model.materials[material].pbrMetallicRoughness.baseColorFactor;
    if (f.size() != 4) return Color::white();
    return {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
}

// One primitive's data as flat arrays, several numbers per vertex. An empty optional array means
// the file does not give that attribute.
struct Attributes {
    std::vector<float> pos, normal, color, uv, weights;
    std::vector<uint32_t> joints, indices;
    // 3 or 4 floats per vertex; 0 means no vertex colours, and the base colour is used alone.
    int colorWidth = 0;
};

// The position count sets the vertex count n, and every other attribute present must match it, so
// that AppendPrimitive can index all arrays by the same vertex number.
bool ReadAttributes(const tinygltf::Model& model, const tinygltf::Primitive& p, Attributes& a, std::string& error) {
    auto attr = [&](const char* name) {
        auto it = p.attributes.find(name);
        // The -1 for a missing attribute fails the accessor's index check, so absent positions, or
        // joints without weights, are reported as errors.
        return it == p.attributes.end() ? -1 : it->second;
    };
    if (!gltf::ReadFloats(model, attr("POSITION"), 3, a.pos)) return error = "a primitive has no readable positions", false;
    const size_t n = a.pos.size() / 3;
    if (attr("NORMAL") >= 0 && (!gltf::ReadFloats(model, attr("NORMAL"), 3, a.normal) || a.normal.size() != n * 3))
        return error = "a primitive's normals do not match its positions", false;
    if (attr("COLOR_0") >= 0) {
        a.colorWidth = model.accessors[attr("COLOR_0")].type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
        if (!gltf::ReadFloats(model, attr("COLOR_0"), a.colorWidth, a.color) || a.color.size() != n * a.colorWidth)
            return error = "a primitive's colours do not match its positions", false;
    }
    if (attr("TEXCOORD_0") >= 0 && (!gltf::ReadFloats(model, attr("TEXCOORD_0"), 2, a.uv) || a.uv.size() != n * 2))
        return error = "a primitive's texture coordinates do not match its positions", false;
    if (attr("JOINTS_0") >= 0 &&
        (!gltf::ReadInts(model, attr("JOINTS_0"), 4, a.joints) || a.joints.size() != n * 4 ||
         !gltf::ReadFloats(model, attr("WEIGHTS_0"), 4, a.weights) || a.weights.size() != n * 4))
        return error = "a primitive's joints or weights do not match its positions", false;
    if (p.indices >= 0) {
        if (!gltf::ReadInts(model, p.indices, 1, a.indices)) return error = "a primitive's indices are unreadable", false;
    } else {
        // Without indices the vertices are used in order, three to a triangle.
        for (uint32_t i = 0; i < n; ++i) a.indices.push_back(i);
    }
    if (a.indices.size() % 3 != 0) return error = "a primitive's index count is not a multiple of three", false;
    // Checked before anything is added to the mesh: an index past n would reach another
    // primitive's vertices once it is shifted.
    for (uint32_t i : a.indices)
        if (i >= n) return error = "a primitive's index points past its vertices", false;
    return true;
}

// The one skin shared by all skinned nodes of the mesh. It stays null until TakeSkin first
// succeeds.
struct SkinOut {
    std::shared_ptr<MeshSkin> skin;
    int index = -1;  // the glTF skin it came from
};

bool TakeSkin(const tinygltf::Model& model, int skinIndex, const std::vector<std::string>& paths, SkinOut& out,
              std::string& error) {
    // Later nodes may reuse the same glTF skin; a different one is an error, since vertex joint
    // numbers refer to a single joint list.
    if (out.skin) {
        if (out.index != skinIndex) return error = "the meshes use more than one skin", false;
        return true;
    }
    const auto& s = model.skins[skinIndex];
    // Joint numbers are stored in a uint8_t per slot, so the list has to stay small enough for
    // them.
    if (s.joints.size() > 255) return error = "a skin has more than 255 joints", false;
    auto skin = std::make_shared<MeshSkin>();
    std::vector<float> ibm;
    if (s.inverseBindMatrices >= 0 &&
        (!gltf::ReadFloats(model, s.inverseBindMatrices, 16, ibm) || ibm.size() != s.joints.size() * 16))
        return error = "a skin's inverse bind matrices do not match its joints", false;
    for (size_t j = 0; j < s.joints.size(); ++j) {
        if (s.joints[j] < 0 || s.joints[j] >= int(model.nodes.size())) return error = "a skin joint is no node", false;
        // jointPaths and inverseBind grow together, so entry j of both belongs to glTF joint j.
        skin->jointPaths.push_back(paths[s.joints[j]]);
        Matrix4 m;
        if (!ibm.empty()) std::copy(ibm.begin() + j * 16, ibm.begin() + j * 16 + 16, m.m);
        // The bind matrices are mirrored just as the vertices are; otherwise the two would be in
        // different spaces.
        skin->inverseBind.push_back(gltf::ToOurs(m));
    }
    // Stored only once every joint has passed, so a failed read leaves no half-filled skin in out.
    out.skin = skin;
    out.index = skinIndex;
    return true;
}

// Adds one primitive to the end of the mesh and, when skin is given, one joint and weight entry
// per vertex. On an error the mesh may already hold some of the vertices; ReadMesh then drops it
// whole.
bool AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, const Matrix4& place, bool skinned,
                     Mesh& mesh, MeshSkin* skin, std::string& error) {
    // tinygltf uses -1 for an unset mode, which glTF defines as triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return true;  // points and lines are not drawn
    Attributes a;
    if (!ReadAttributes(model, p, a, error)) return false;
    if (skinned && a.joints.empty()) return error = "a skinned mesh has a primitive without joints", false;
    const Color base = BaseColor(model, p.material);
    // Taken before any vertex is added, as it is the offset for this primitive's indices: with 100
    // vertices already present, index 2 becomes 102.
    const uint32_t first = uint32_t(mesh.vertices.size());
    const size_t n = a.pos.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        MeshVertex v;
        // The point is mirrored first, because place is already a matrix in our space.
        v.position = place.MultiplyPoint3x4(gltf::ToOurs(Vector3{a.pos[i * 3], a.pos[i * 3 + 1], a.pos[i * 3 + 2]}));
        if (!a.normal.empty())
            v.normal = place.MultiplyVector(gltf::ToOurs(Vector3{a.normal[i * 3], a.normal[i * 3 + 1], a.normal[i * 3 + 2]}))
                           .normalized();
        v.color = base;
        if (a.colorWidth) {
            const float* c = &a.color[i * a.colorWidth];
            v.color = v.color * Color{c[0], c[1], c[2], a.colorWidth == 4 ? c[3] : 1.0f};
        }
        if (!a.uv.empty()) v.uv = {a.uv[i * 2], a.uv[i * 2 + 1]};
        mesh.vertices.push_back(v);
        if (skin) {
            std::array<uint8_t, 4> j{};
            std::array<float, 4> w{};
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // All four slots are checked, even those with zero weight, so every stored joint
                // number is valid for the joint list.
                if (a.joints[i * 4 + k] >= skin->jointPaths.size()) return error = "a vertex names a joint the skin lacks", false;
                j[k] = uint8_t(a.joints[i * 4 + k]);
                w[k] = std::max(0.0f, a.weights[i * 4 + k]);
                sum += w[k];
            }
            // Weights are scaled to add up to 1: (0.2, 0.2, 0, 0) becomes (0.5, 0.5, 0, 0). If
            // none is positive, the first joint takes the whole vertex, which also avoids dividing
            // by zero.
            if (sum <= 0.0f) w = {1.0f, 0.0f, 0.0f, 0.0f};
            else for (float& x : w) x /= sum;
            skin->joints.push_back(j);
            skin->weights.push_back(w);
        }
    }
    // The index order is kept. Mirroring x by itself turns glTF's counter-clockwise front faces
    // clockwise.
    for (uint32_t i : a.indices) mesh.indices.push_back(first + i);
    return true;
}

// Goes through the nodes rather than the meshes, so a mesh placed by two nodes is added twice,
// each time with that node's matrix.
std::shared_ptr<Mesh> ReadMesh(const std::filesystem::path& file, const std::string& part, std::string& error) {
    tinygltf::Model model;
    if (!gltf::ReadFile(file, model, error)) return nullptr;
    const auto paths = gltf::NodePaths(model);
    const auto worlds = gltf::NodeWorlds(model);
    const auto inScene = gltf::NodesInScene(model);
    auto mesh = std::make_shared<Mesh>();
    SkinOut skin;
    bool found = false;
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        const auto& node = model.nodes[n];
        if (node.mesh < 0 || node.mesh >= int(model.meshes.size())) continue;
        if (!inScene[n]) continue;
        // The part may name a node or a mesh; a mesh name selects every node in the scene that
        // places it.
        if (!part.empty() && part != node.name && part != model.meshes[node.mesh].name) continue;
        const bool skinned = node.skin >= 0 && node.skin < int(model.skins.size());
        if (skinned && !TakeSkin(model, node.skin, paths, skin, error)) return nullptr;
        if (found && skinned != bool(skin.skin)) return error = "skinned and rigid meshes are mixed", nullptr;
        // A skinned node passes a default matrix instead of its world matrix, since glTF places
        // skinned vertices by their joints and not by the node.
        for (const auto& p : model.meshes[node.mesh].primitives)
            if (!AppendPrimitive(model, p, skinned ? Matrix4{} : worlds[n], skinned, *mesh,
                                 skinned ? skin.skin.get() : nullptr, error))
                return nullptr;
        found = true;
    }
    if (!found) {
        error = part.empty() ? "the file places no mesh in its scene" : "the file has no mesh or node named '" + part + "'";
        return nullptr;
    }
    // Reached when nodes matched but held only points, lines or empty primitives.
    if (mesh->indices.empty()) return error = "the meshes hold no triangles", nullptr;
    // Null for a rigid mesh. The bounds come last because they need all the vertices in place.
    mesh->skin = skin.skin;
    mesh->RecalculateBounds();
    return mesh;
}

// Initialising these constants registers ReadMesh for both file extensions.
const bool kGlb = RegisterMeshFileReader(".glb", ReadMesh);
const bool kGltf = RegisterMeshFileReader(".gltf", ReadMesh);

}  // namespace
}  // namespace tg
