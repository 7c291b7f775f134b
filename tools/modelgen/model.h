#pragma once
// What the generator builds, in the game's space (left-handed, y up, +z to the front, metres): a node
// tree, one mesh with per-vertex colours and joint weights, and clips of sampled keys. gltf_writer.h turns it
// into a glTF 2.0 binary file.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace modelgen {

using tg::Color;
using tg::Quaternion;
using tg::Vector2;
using tg::Vector3;

struct Node {
    std::string name;
    int parent = -1;  // -1: the scene's top (the model's own object when it is the only one)
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

struct Vertex {
    Vector3 position, normal;
    Color color;
    std::array<uint8_t, 4> joints{};   // indices into Model::joints
    std::array<float, 4> weights{1, 0, 0, 0};
    float sway = 0;  // how far the wind bends this corner (0 still .. 1 most); written only for swaying meshes
    Vector2 uv;      // texture coordinates; written only for textured meshes
};

struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    bool swaying = false;  // writes TEXCOORD_0 = (0, sway): the renderer's wind weight lives in uv.y
    int image = -1;        // >= 0: textured by Model::images[image] (TEXCOORD_0 = uv, a material of its own)
    size_t triangles() const { return indices.size() / 3; }
};

enum class Channel { Translation, Rotation, Scale };

struct Track {
    int node = 0;
    Channel channel = Channel::Rotation;
    std::vector<float> times;
    std::vector<Vector3> values;         // translation or scale
    std::vector<Quaternion> rotations;   // rotation
};

struct Clip {
    std::string name;
    std::string wrapMode;  // "Loop", "Once", "ClampForever" (kept in the animation's extras)
    std::vector<Track> tracks;
};

// A small picture the file carries (written as PNG), named so the game can ask for "file.glb#name".
struct Image {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row 0 at the top
};

struct Model {
    std::string name;
    std::vector<Node> nodes;
    std::vector<int> joints;        // nodes the skin binds, in joint order; empty: a rigid model
    std::vector<MeshData> meshes;   // each placed on a node of its own under the top
    std::vector<Clip> clips;
    std::vector<Image> images;
};

// A model named `name` whose parts hang under one top node named `top`.
inline Model ModelWithTop(std::string name, std::string top) {
    Model m;
    m.name = std::move(name);
    Node node;
    node.name = std::move(top);
    m.nodes.push_back(node);
    return m;
}

}  // namespace modelgen
