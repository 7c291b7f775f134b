#pragma once
// The hunter's rifles: one file with the parts the rifle template moves (body, bolt, magazine), the body
// in three builds (scoped rifle, open-sighted rifle, carbine). Rigid meshes, each in its part's own space
// (the template places the part).
#include "model.h"

namespace modelgen {

Model BuildRifles();

}  // namespace modelgen
