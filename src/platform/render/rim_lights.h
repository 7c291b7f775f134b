#pragma once
// Which RimLight lights a mesh: the nearest object at or above the mesh's own that has a live one (the
// later of two on one object), found by walking up from the mesh's object through the live RimLights sorted
// by object. Collected once per camera into kept memory, so a frame allocates nothing for them (they were a
// map of every object below each rim, joints included, made per camera per frame). Render-module internal.
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace tg {

class Engine;
class Transform;

class RimLights {
public:
    void Collect(const Engine& engine);
    bool empty() const { return rims_.empty(); }
    // The rim's colour times its strength for a mesh on `t`; nullptr for none.
    const Color* Of(const Transform* t) const;

private:
    struct Rim {
        const Transform* root;
        Color color;
        size_t order;  // among the live ones
    };
    std::vector<Rim> rims_;
};

}  // namespace tg
