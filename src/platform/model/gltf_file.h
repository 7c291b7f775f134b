#pragma once
// Reading glTF 2.0 files (.gltf with its buffers, or .glb) through tinygltf, and turning their right-handed
// space into ours. Internal to the model module: only its readers see the library.
#include <filesystem>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "platform/core/math.h"

namespace tg::gltf {

// false and `error` (one sentence) when the file is not a readable glTF 2.0 file.
bool ReadFile(const std::filesystem::path& file, tinygltf::Model& out, std::string& error);

// glTF is right-handed with +z to the front; we are left-handed with +z to the front: mirror x.
inline Vector3 ToOurs(Vector3 v) { return {-v.x, v.y, v.z}; }
inline Quaternion ToOurs(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }
Matrix4 ToOurs(const Matrix4& m);

// The node's local transform in our space.
Matrix4 LocalMatrix(const tinygltf::Node& node);
void LocalTRS(const tinygltf::Node& node, Vector3& t, Quaternion& r, Vector3& s);

// Node index -> path of names from the scene's top ("Neck/Head"), "" for nodes outside the default scene. A
// scene with a single top node is the model's own object: that node is "" and its children are the tops.
std::vector<std::string> NodePaths(const tinygltf::Model& model);
// Node index -> whether the default scene holds it.
std::vector<bool> NodesInScene(const tinygltf::Model& model);
// Node index -> world matrix (in our space) from the scene's top.
std::vector<Matrix4> NodeWorlds(const tinygltf::Model& model);

// An accessor's elements as floats, `width` per element (normalised integers scaled to 0..1); false if the
// accessor is not of that width or its data runs out of its buffer.
bool ReadFloats(const tinygltf::Model& model, int accessor, int width, std::vector<float>& out);
// Integer elements (indices, joint numbers), `width` per element.
bool ReadInts(const tinygltf::Model& model, int accessor, int width, std::vector<uint32_t>& out);

}  // namespace tg::gltf
