#pragma once
// LineRenderer: a strip through `positions` drawn as a flat band `width` metres wide that faces the camera,
// in `color` (alpha blends). Positions are world space, or local to the object when useWorldSpace is false.
#include <vector>

#include "platform/core/component.h"

namespace tg {

class LineRenderer : public Behaviour {
public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vector3> positions;
    float width = 0.05f;
    Color color = Color::white();
    bool useWorldSpace = true;

    void fields(Fields& f) override;
    void SetPosition(int index, Vector3 p);  // grows the list if needed
    int positionCount() const { return static_cast<int>(positions.size()); }
    Vector3 WorldPosition(int index) const;
};

}  // namespace tg
