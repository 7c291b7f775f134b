#include "platform/render/skinned_mesh.h"


#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(SkinnedMesh, "SkinnedMesh");

void SkinnedMesh::fields(Fields& f) { f("updateWhenHeadless", updateWhenHeadless_); }

void SkinnedMesh::SetUpdateWhenHeadless(bool on) {
    updateWhenHeadless_ = on;
    if (on) ResumeCalls(kEntryLateUpdate);
}

void SkinnedMesh::LateUpdate() {
    if (engine().info().headless && !updateWhenHeadless_) {
        StopCalls(kEntryLateUpdate);  // nothing is drawn: later frames need no call either
        return;
    }
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    MeshRenderer::Detail detail = MeshRenderer::Detail::Near;
    if (Camera* cam = Camera::main(engine()))
        detail = renderer->DetailAt(
            cam->ApparentDistance((cam->transform()->position() - transform()->position()).magnitude()));
    const bool cameToIt = detail != lastDetail_;
    lastDetail_ = detail;
    if (detail == MeshRenderer::Detail::Impostor) return;  // drawn as made: nothing to pose
    if (detail == MeshRenderer::Detail::Low) {
        if (cameToIt || !renderer->deformedLod) farCadence_.Invalidate();
        if (!farCadence_.Due(engine().time().unscaledDeltaTime)) return;
    }
    Pose(detail == MeshRenderer::Detail::Low);
}

void SkinnedMesh::Bind(const Mesh& mesh, Posed& p) {
    p.source = &mesh;
    p.posed = std::make_shared<Mesh>();
    p.posed->vertices = mesh.vertices;
    p.posed->indices = mesh.indices;
    p.posed->name = mesh.name + " (posed)";
    p.joints.clear();
    for (const std::string& path : mesh.skin->jointPaths) {
        Transform* t = FindJoint(transform(), path);
        if (!t) Log("SkinnedMesh on '" + gameObject()->name() + "': no joint '" + path + "', its part stays at rest");
        p.joints.push_back(t);
    }
}

Transform* SkinnedMesh::FindJoint(Transform* root, const std::string& path) {
    if (path.empty()) return root;
    if (Transform* t = root->Find(path)) return t;
    const size_t slash = path.rfind('/');
    return root->FindDeep(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool SkinnedMesh::Pose(bool far) {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return false;
    const Asset<Mesh>& asset = far ? renderer->lodMesh : renderer->mesh;
    if (!asset || !asset->skin) return false;
    Posed& p = far ? far_ : near_;
    if (p.source != asset.get() || !p.posed) Bind(*asset, p);
    std::shared_ptr<Mesh>& drawn = far ? renderer->deformedLod : renderer->deformed;
    // No transform anywhere moved since the last pose (a paused game): the same vertices again would only
    // mark the mesh changed.
    if (drawn == p.posed && p.posedAt == Transform::WorldEpoch()) return true;
    PoseInto(*asset, p);
    p.posedAt = Transform::WorldEpoch();
    drawn = p.posed;
    return true;
}

namespace {

// The elements of a column-major affine matrix that move points and directions (its bottom row is 0 0 0 1).
constexpr int kAffine[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};

// Matrix4::MultiplyPoint3x4 and MultiplyVector, inline and in the same order of operations (the same
// floats), for the one loop that runs them per vertex per frame.
Vector3 MovePoint(const float* m, Vector3 p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
Vector3 MoveDirection(const float* m, Vector3 v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace

void SkinnedMesh::PoseInto(const Mesh& mesh, Posed& p) {
    const MeshSkin& skin = *mesh.skin;
    // Mesh space -> joint at rest -> joint now -> back into the renderer's space.
    const Matrix4 toLocal = transform()->localToWorldMatrix().inverse();
    matrices_.resize(p.joints.size());
    for (size_t j = 0; j < p.joints.size(); ++j)
        matrices_[j] = p.joints[j] ? toLocal * p.joints[j]->localToWorldMatrix() * skin.inverseBind[j] : Matrix4{};

    Mesh& posed = *p.posed;
    auto& out = posed.vertices;
    Vector3 lo{}, hi{};
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& w = skin.weights[i];
        const auto& jn = skin.joints[i];
        const float* m = matrices_[jn[0]].m;
        float blend[16];
        if (w[0] < 1.0f) {  // blend the four (linear blend skinning); most vertices follow one joint
            for (int e : kAffine) blend[e] = m[e] * w[0];
            for (int k = 1; k < 4; ++k)
                if (w[k] > 0.0f)
                    for (int e : kAffine) blend[e] += matrices_[jn[k]].m[e] * w[k];
            m = blend;
        }
        out[i].position = MovePoint(m, mesh.vertices[i].position);
        out[i].normal = MoveDirection(m, mesh.vertices[i].normal).normalized();
        if (i == 0) lo = hi = out[i].position;
        GrowBounds(lo, hi, out[i].position);
    }
    posed.boundsMin = lo;
    posed.boundsMax = hi;
    // Same count, same triangles: the renderer copies the vertices alone.
    posed.verticesOnly = !posed.dirty || posed.verticesOnly;
    posed.dirty = true;
}

}  // namespace tg
