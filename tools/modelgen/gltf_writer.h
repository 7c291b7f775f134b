#pragma once
// Writes a Model as a glTF 2.0 binary file (.glb): mirrored into glTF's right-handed space (x flips), every
// number rounded to a fixed grid so the same input gives the same bytes.
#include <string>

#include "model.h"

namespace modelgen {

// The file's bytes.
std::string WriteGlb(const Model& model);

}  // namespace modelgen
