/*
 * Chooses which mesh a renderer shows at a given distance and works out its world bounding sphere.
 * DetailAt makes the choice and drawnMesh turns it into a pointer; WorldBounds asks for distance
 * 0, which gives the near mesh.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/instances.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

MeshRenderer::MeshRenderer() { Instances<MeshRenderer>::Add(this); }
MeshRenderer::~MeshRenderer() { Instances<MeshRenderer>::Remove(this); }

void MeshRenderer::fields(Fields& f) {
    f("mesh", mesh);
    f("material", material);
    f("lodMesh", lodMesh);
    f("lodDistance", lodDistance);
    f("impostorMesh", impostorMesh);
    f("impostorDistance", impostorDistance);
}

MeshRenderer::Detail MeshRenderer::DetailAt(float distance) const {
    // A level counts only with both a mesh and a distance above 0.
    const bool hasImpostor = impostorMesh && impostorDistance > 0.0f, hasLow = lodMesh && lodDistance > 0.0f;
    if (!hasImpostor && !hasLow) return Detail::Near;
    // As far as it looks at scale 1: its largest scale shrinks the distance.
    float size = 1.0f;
    if (const Transform* t = gameObject() ? transform() : nullptr) {
        const Vector3 s = t->lossyScale();
        size = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    // At scale 2, 30 m counts as 15 m, so a lodDistance of 20 is not yet passed. A scale close to
    // zero leaves the distance undivided.
    const float atScaleOne = size > 1e-6f ? distance / size : distance;
    // Tested before Low, so the impostor wins when both distances are passed.
    if (hasImpostor && atScaleOne > impostorDistance) return Detail::Impostor;
    if (hasLow && atScaleOne > lodDistance) return Detail::Low;
    return Detail::Near;
}

bool MeshRenderer::WorldBounds(Vector3& centre, float& radius) const {
    const Mesh* m = drawnMesh();
    if (!m) return false;
    const Transform* t = transform();
    centre = t->TransformPoint(m->boundsCenter());
    Vector3 s = t->lossyScale();
    // The largest absolute scale sets the radius: (1, -3, 2) makes it three times as large.
    radius = m->boundsRadius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return true;
}

}  // namespace tg
