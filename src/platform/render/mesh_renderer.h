#pragma once
// MeshRenderer: draws its mesh with its material at its object's transform, once per camera whose culling
// mask holds the object's layer. Switch it off (enabled = false) to hide the object. Any phase.
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/asset.h"

namespace tg {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    Asset<Mesh> mesh;   // shared with every renderer of the same asset
    Material material;  // this renderer's own copy
    // Drawn instead of `mesh` beyond lodDistance from the camera. The distances hold for the object at
    // scale 1: one scaled up looks as big from further away, so it switches that much further (a boulder
    // at scale 2 at 40 m where one at scale 1 does at 20 m).
    Asset<Mesh> lodMesh;
    float lodDistance = 0.0f;  // metres; 0: always `mesh`
    // Drawn beyond impostorDistance instead of either: an outline that stands as it is made (a skinned
    // impostor is never posed: it draws its rest pose at the object).
    Asset<Mesh> impostorMesh;
    float impostorDistance = 0.0f;  // metres; 0: no impostor
    // Drawn in place of `mesh` / `lodMesh` when set: the posed copies a SkinnedMesh keeps (not saved).
    std::shared_ptr<Mesh> deformed, deformedLod;

    enum class Detail { Near, Low, Impostor };
    // The level of detail for a camera `distance` metres away.
    Detail DetailAt(float distance) const;
    // The mesh drawn for a camera `distance` metres away.
    const Mesh* drawnMesh(float distance = 0.0f) const {
        switch (DetailAt(distance)) {
            case Detail::Impostor: return impostorMesh.get();
            case Detail::Low: return deformedLod ? deformedLod.get() : lodMesh.get();
            case Detail::Near: break;
        }
        return deformed ? deformed.get() : mesh.get();
    }

    void fields(Fields& f) override;

    // World-space bounding sphere (centre, radius) of the mesh at the current transform.
    bool WorldBounds(Vector3& centre, float& radius) const;
};

}  // namespace tg
