#pragma once
// SkinnedMesh: bends the skinned mesh of the MeshRenderer on its object to the pose of its joints, the
// objects below it named by the skin's joint paths (a model's bones: "Body", "Neck/Head" ...), which clips
// and game code move as they move any object. Skinned on the CPU once per drawn frame in LateUpdate (after
// the animation phase) into a copy the renderer draws instead of the shared mesh; only the level of detail
// the main camera sees is posed, the far one at most kFarPosesPerSecond times a second of real time (it is a
// dozen pixels tall; the object itself still moves every frame; the first frame at that level always
// poses), and nothing when it sees the impostor; each distinct position and normal is moved once
// (skin_plan.h). The copy's bounds are those of its posed vertices; after a
// pose only its vertices go to the GPU again (Mesh::verticesOnly). Headless runs draw nothing: there it
// leaves the after-frame calls unless it is to pose headless (SetUpdateWhenHeadless). A joint not at its
// path is looked for by its own name anywhere below (a dead body hangs the parts on its rigid body:
// "Body/Neck"); one that is missing keeps its part of the mesh at rest (logged once).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/refresh_cadence.h"
#include "platform/render/skin_plan.h"

namespace tg {

class Transform;

class SkinnedMesh : public Behaviour {
public:
    static constexpr float kFarPosesPerSecond = 30.0f;
    // Pose in headless runs too (tools and tests).
    void SetUpdateWhenHeadless(bool on);
    bool updateWhenHeadless() const { return updateWhenHeadless_; }

    void fields(Fields& f) override;
    void LateUpdate() override;

    // Poses the near mesh (or the far one) now; false when the object has no MeshRenderer with such a
    // skinned mesh.
    bool Pose(bool far = false);
    // The joint object for a skin's joint path below `root` (see above), or nullptr.
    static Transform* FindJoint(Transform* root, const std::string& path);
    // The posed copy of the near mesh (nullptr before the first pose).
    const Mesh* posed() const { return near_.posed.get(); }

private:
    struct Posed {
        const Mesh* source = nullptr;
        std::shared_ptr<Mesh> posed;
        std::vector<Transform*> joints;
        std::shared_ptr<const SkinPlan> plan;
        uint64_t posedAt = 0;  // Transform::WorldEpoch when posed: nothing moved since, the pose holds
    };
    void Bind(const Mesh& mesh, Posed& p);
    void PoseInto(const Mesh& mesh, Posed& p);

    bool updateWhenHeadless_ = false;
    Posed near_, far_;
    std::vector<Matrix4> matrices_;
    SkinPlan::Scratch scratch_;
    RefreshCadence farCadence_{kFarPosesPerSecond};
    MeshRenderer::Detail lastDetail_ = MeshRenderer::Detail::Near;  // the level LateUpdate saw last
};

}  // namespace tg
