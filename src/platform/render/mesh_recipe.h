#pragma once
// Meshes from JSON: {"primitive": "box", "segments": 16} for one primitive, or a composed low-poly model
// {"parts": [{"primitive": "cone", "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z] or s,
// "color": [r, g, b, a], "segments": n}, ...]} merged into one mesh with vertex colours.
// Platform code only (it sees nlohmann-json).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/mesh.h"

namespace tg {

// nullptr and `error` (one sentence, naming the part) on a bad description.
std::shared_ptr<Mesh> MakeMeshFromJson(const nlohmann::json& j, std::string& error);

}  // namespace tg
