#pragma once
// Cues that set a thing into the scene. BlobShadow: a soft dark disc on the ground under its object's origin
// (animals, rocks; terrain trees get theirs from the terrain), `radius` metres before the object's scale,
// `opacity` 0..1 at the centre. RimLight: a rim of light round the silhouette of every mesh of its object and
// the objects below it (the nearest one above a mesh where they nest), so animals read against the grass; `color` times `strength` is added where a surface
// turns away from the camera.
#include "platform/core/component.h"

namespace tg {

class BlobShadow : public Behaviour {
public:
    BlobShadow();
    ~BlobShadow() override;
    float radius = 0.6f;
    float opacity = 0.45f;
    void fields(Fields& f) override;
};

class RimLight : public Behaviour {
public:
    RimLight();
    ~RimLight() override;
    Color color{1.0f, 0.95f, 0.85f, 1.0f};
    float strength = 0.45f;
    void fields(Fields& f) override;
};

}  // namespace tg
