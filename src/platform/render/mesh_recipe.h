#pragma once
// Meshes from JSON: {"primitive": "box", "segments": 16} for one primitive, or a composed low-poly model
// {"parts": [{"primitive": "cone", "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z] or s,
// "color": [r, g, b, a], "segments": n}, ...]} merged into one mesh with vertex colours.
// Platform code only (it sees nlohmann-json).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/mesh.h"

namespace tg {

// nullptr and `error` (one sentence, naming the part) on a bad description.
std::shared_ptr<Mesh> MakeMeshFromJson(const nlohmann::json& j, std::string& error);

// Readers of mesh files by extension (".glb", ".gltf"), registered by the module that can read them, so
// the render module never sees their library. `part` names one mesh of the file, empty for the whole.
using MeshFileReader =
    std::function<std::shared_ptr<Mesh>(const std::filesystem::path& file, const std::string& part, std::string& error)>;
bool RegisterMeshFileReader(const std::string& extension, MeshFileReader reader);
const MeshFileReader* FindMeshFileReader(const std::string& extension);

struct Texture;
// Readers of pictures inside such files (`part`: the image's name or number, empty for the first).
using TextureFileReader = std::function<std::shared_ptr<Texture>(const std::filesystem::path& file,
                                                                 const std::string& part, std::string& error)>;
bool RegisterTextureFileReader(const std::string& extension, TextureFileReader reader);

}  // namespace tg
