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
    // Drawn in place of `mesh` when set: the posed copy a SkinnedMesh keeps (not saved with the scene).
    std::shared_ptr<Mesh> deformed;

    const Mesh* drawnMesh() const { return deformed ? deformed.get() : mesh.get(); }

    void fields(Fields& f) override;

    // World-space bounding sphere (centre, radius) of the mesh at the current transform.
    bool WorldBounds(Vector3& centre, float& radius) const;
};

}  // namespace tg
