#pragma once
// Boulders: lumpy, faceted, grey with moss on their tops; three shapes, each about 1 m across resting on
// y = 0 (scale them where they are placed). Rigid meshes.
#include "model.h"

namespace modelgen {

Model BuildRocks();

}  // namespace modelgen
