#include "platform/render/skinned_mesh.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(SkinnedMesh, "SkinnedMesh");

void SkinnedMesh::fields(Fields& f) { f("updateWhenHeadless", updateWhenHeadless); }

void SkinnedMesh::LateUpdate() {
    if (engine().info().headless && !updateWhenHeadless) return;
    Pose();
}

bool SkinnedMesh::Bind(MeshRenderer& renderer) {
    const Mesh& mesh = *renderer.mesh;
    source_ = &mesh;
    posed_ = std::make_shared<Mesh>();
    posed_->vertices = mesh.vertices;
    posed_->indices = mesh.indices;
    posed_->name = mesh.name + " (posed)";
    posed_->boundsMin = mesh.boundsMin;
    posed_->boundsMax = mesh.boundsMax;
    joints_.clear();
    for (const std::string& path : mesh.skin->jointPaths) {
        Transform* t = path.empty() ? transform() : transform()->Find(path);
        if (!t) Log("SkinnedMesh on '" + gameObject()->name() + "': no joint '" + path + "', its part stays at rest");
        joints_.push_back(t);
    }
    renderer.deformed = posed_;
    return true;
}

bool SkinnedMesh::Pose() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh || !renderer->mesh->skin) return false;
    const Mesh& mesh = *renderer->mesh;
    const MeshSkin& skin = *mesh.skin;
    if (source_ != &mesh || !posed_ || renderer->deformed != posed_) Bind(*renderer);

    // Mesh space -> joint at rest -> joint now -> back into the renderer's space.
    const Matrix4 toLocal = transform()->localToWorldMatrix().inverse();
    matrices_.resize(joints_.size());
    for (size_t j = 0; j < joints_.size(); ++j)
        matrices_[j] = joints_[j] ? toLocal * joints_[j]->localToWorldMatrix() * skin.inverseBind[j]
                                  : Matrix4{};

    auto& out = posed_->vertices;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& w = skin.weights[i];
        const auto& jn = skin.joints[i];
        Matrix4 m = matrices_[jn[0]];
        if (w[0] < 1.0f) {  // blend the four (linear blend skinning); most vertices follow one joint
            for (float& x : m.m) x *= w[0];
            for (int k = 1; k < 4; ++k)
                if (w[k] > 0.0f)
                    for (int e = 0; e < 16; ++e) m.m[e] += matrices_[jn[k]].m[e] * w[k];
        }
        out[i].position = m.MultiplyPoint3x4(mesh.vertices[i].position);
        out[i].normal = m.MultiplyVector(mesh.vertices[i].normal).normalized();
    }
    posed_->RecalculateBounds();
    posed_->dirty = true;
    return true;
}

}  // namespace tg
