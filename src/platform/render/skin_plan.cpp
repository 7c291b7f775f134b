#include "platform/render/skin_plan.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>

namespace tg {

namespace {

// The bytes of a value, as a key: equal bytes, equal floats out.
template <class... T>
std::string Bytes(const T&... parts) {
    std::string key;
    (key.append(reinterpret_cast<const char*>(&parts), sizeof parts), ...);
    return key;
}

uint64_t ContentOf(const Mesh& mesh) {
    uint64_t h = 1469598103934665603ull;
    for (const MeshVertex& v : mesh.vertices) {
        const float f[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
        for (unsigned char b : std::string_view(reinterpret_cast<const char*>(f), sizeof f)) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

// The elements of a column-major affine matrix that move points and directions (its bottom row is 0 0 0 1).
constexpr int kAffine[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};

// Matrix4::MultiplyPoint3x4 and MultiplyVector, inline and in the same order of operations (the same floats).
Vector3 MovePoint(const float* m, Vector3 p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
Vector3 MoveDirection(const float* m, Vector3 v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace

SkinPlan::SkinPlan(const Mesh& mesh) : skin_(mesh.skin), content_(ContentOf(mesh)) {
    const MeshSkin& skin = *mesh.skin;
    std::unordered_map<std::string, uint32_t> influenceIds, positionIds, normalIds;
    auto id = [](std::unordered_map<std::string, uint32_t>& ids, std::string key, auto add) {
        auto [it, fresh] = ids.emplace(std::move(key), static_cast<uint32_t>(ids.size()));
        if (fresh) add();
        return it->second;
    };
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Influence inf{skin.joints[i], skin.weights[i]};
        const uint32_t set = id(influenceIds, Bytes(inf.joints, inf.weights), [&] { influences_.push_back(inf); });
        const Vector3 p = mesh.vertices[i].position, n = mesh.vertices[i].normal;
        positionOf_.push_back(id(positionIds, Bytes(set, p), [&] { positions_.push_back({set, p}); }));
        normalOf_.push_back(id(normalIds, Bytes(set, n), [&] { normals_.push_back({set, n}); }));
    }
}

std::shared_ptr<const SkinPlan> SkinPlan::For(const Mesh& mesh) {
    // Posing runs on the main thread only; the plans of the few skinned models stay for the run.
    static std::map<std::pair<const MeshSkin*, size_t>, std::vector<std::shared_ptr<const SkinPlan>>> plans;
    auto& kept = plans[{mesh.skin.get(), mesh.vertices.size()}];
    const uint64_t content = ContentOf(mesh);
    for (const auto& p : kept)
        if (p->content_ == content) return p;
    kept.push_back(std::make_shared<const SkinPlan>(mesh));
    return kept.back();
}

void SkinPlan::Pose(const std::vector<Matrix4>& joints, Scratch& s, std::vector<MeshVertex>& out, Vector3& lo,
                    Vector3& hi) const {
    // Each set's matrix: the joint's own where it alone moves the vertex (most of them), else the blend of
    // the four (linear blend skinning), element by element as posing each vertex did.
    s.blends.resize(influences_.size());
    s.matrixOf.resize(influences_.size());
    for (size_t k = 0; k < influences_.size(); ++k) {
        const Influence& inf = influences_[k];
        const float* m = joints[inf.joints[0]].m;
        if (inf.weights[0] < 1.0f) {
            float* blend = s.blends[k].m;
            for (int e : kAffine) blend[e] = m[e] * inf.weights[0];
            for (int j = 1; j < 4; ++j)
                if (inf.weights[j] > 0.0f)
                    for (int e : kAffine) blend[e] += joints[inf.joints[j]].m[e] * inf.weights[j];
            m = blend;
        }
        s.matrixOf[k] = m;
    }
    s.positions.resize(positions_.size());
    lo = hi = Vector3{};
    for (size_t i = 0; i < positions_.size(); ++i) {
        s.positions[i] = MovePoint(s.matrixOf[positions_[i].influence], positions_[i].v);
        if (i == 0) lo = hi = s.positions[0];
        GrowBounds(lo, hi, s.positions[i]);
    }
    s.normals.resize(normals_.size());
    for (size_t i = 0; i < normals_.size(); ++i)
        s.normals[i] = MoveDirection(s.matrixOf[normals_[i].influence], normals_[i].v).normalized();
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = s.positions[positionOf_[i]];
        out[i].normal = s.normals[normalOf_[i]];
    }
}

}  // namespace tg
