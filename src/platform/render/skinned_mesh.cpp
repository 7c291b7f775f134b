/*
 * Each frame finds the detail level the main camera sees and, unless that is the impostor, poses
 * that level's mesh into a copy of its own and hands it to the renderer. LateUpdate decides
 * whether a pose is due, Pose rebinds when the renderer's mesh has changed and skips when nothing
 * moved, and PoseInto builds the joint matrices for the SkinPlan. Near and far have separate
 * copies but share matrices_ and scratch_, so two poses of one component must not overlap.
 */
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
    // LateUpdate may have left the calls. Turning this off needs no step here: the next headless
    // LateUpdate stops itself.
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
    // Compared before lastDetail_ is overwritten, which happens ahead of the impostor return, so
    // going from impostor to Low counts as arriving and poses at once.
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
    p.plan = SkinPlan::For(mesh);
    p.joints.clear();
    for (const std::string& path : mesh.skin->jointPaths) {
        Transform* t = FindJoint(transform(), path);
        if (!t) Log("SkinnedMesh on '" + gameObject()->name() + "': no joint '" + path + "', its part stays at rest");
        // Pushed even when null, so that index j keeps matching skin.inverseBind[j].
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
    // A rebind makes a new copy, which differs from what the renderer holds, so the epoch test
    // below cannot skip its first pose.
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

void SkinnedMesh::PoseInto(const Mesh& mesh, Posed& p) {
    const MeshSkin& skin = *mesh.skin;
    // Mesh space -> joint at rest -> joint now -> back into the renderer's space.
    const Matrix4 toLocal = transform()->localToWorldMatrix().inverse();
    matrices_.resize(p.joints.size());
    for (size_t j = 0; j < p.joints.size(); ++j)
        matrices_[j] = p.joints[j] ? toLocal * p.joints[j]->localToWorldMatrix() * skin.inverseBind[j] : Matrix4{};

    Mesh& posed = *p.posed;
    p.plan->Pose(matrices_, scratch_, posed.vertices, posed.boundsMin, posed.boundsMax);
    // Same count, same triangles: the renderer copies the vertices alone.
    posed.verticesOnly = !posed.dirty || posed.verticesOnly;
    // Set only after verticesOnly has read the old value: a copy still waiting for a full upload
    // keeps verticesOnly false, and its indices are not left out.
    posed.dirty = true;
}

}  // namespace tg
