#pragma once
// A mesh: triangles with positions, normals, vertex colours and texture coordinates, kept on the CPU (so
// headless runs and tests can read it) with a GPU copy the renderer makes on first draw. Made from a
// primitive (box, sphere, capsule, cylinder, cone, plane) or merged from parts of a composed model.
// Units: metres, in the mesh's own space; left-handed, y up; triangles wind counter-clockwise seen from outside (as drawn on screen).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/content_epoch.h"

namespace tg {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Color color = Color::white();
    Vector2 uv;
};

// How a skinned mesh follows its joints: joint objects by path from the renderer's object, the inverse
// bind matrices (mesh space to each joint's space at rest), and per vertex up to four joints and weights
// (weights sum to 1). Read-only once loaded; SkinnedMesh deforms a copy of the vertices.
struct MeshSkin {
    std::vector<std::string> jointPaths;
    std::vector<Matrix4> inverseBind;
    std::vector<std::array<uint8_t, 4>> joints;  // one per vertex
    std::vector<std::array<float, 4>> weights;   // one per vertex
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::string name;
    Vector3 boundsMin, boundsMax;   // filled by RecalculateBounds and kept by Append
    std::shared_ptr<const MeshSkin> skin;  // set on skinned meshes from model files

    // Renderer's business: the GPU copy (released with the mesh) and whether the CPU data changed.
    std::shared_ptr<void> gpu;
    ChangedFlag dirty = true;
    // Set with `dirty` when only the vertices' values changed since the last upload (their count and the
    // indices are as they were): the renderer then copies the vertices alone. Cleared by the upload.
    bool verticesOnly = false;

    void RecalculateBounds();
    Vector3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    float boundsRadius() const { return (boundsMax - boundsMin).magnitude() * 0.5f; }
    // Appends `other` moved by `placement` and tinted by `tint` (vertex colours are multiplied); the skin of
    // `other` is not carried over. The bounds grow by the new vertices only, so merging many parts stays
    // linear; if vertices were added by hand since the bounds were last made, they are made again whole.
    void Append(const Mesh& other, const Matrix4& placement, Color tint = Color::white());

private:
    size_t bounded_ = 0;  // how many of the first vertices the bounds hold
};

// Widens the box lo..hi to hold p (a NaN coordinate is passed over, as fmin and fmax do, on either side).
// Inline, unlike fmin and fmax: skinned meshes take it per vertex every frame.
inline void GrowBounds(Vector3& lo, Vector3& hi, Vector3 p) {
    auto low = [](float& b, float v) { b = (v < b || b != b) ? v : b; };
    auto high = [](float& b, float v) { b = (v > b || b != b) ? v : b; };
    low(lo.x, p.x), low(lo.y, p.y), low(lo.z, p.z);
    high(hi.x, p.x), high(hi.y, p.y), high(hi.z, p.z);
}

// Primitives, centred on the origin, with unit size like the usual engine primitives: box 1x1x1, sphere of
// diameter 1, capsule and cylinder 2 high and 1 wide, cone 1 high (base at y = 0) and 1 wide, plane 10x10
// facing up. `segments` sets the roundness of curved ones (at least 3).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane };
// "box", "sphere", "capsule", "cylinder", "cone", "plane"; false for any other name.
bool PrimitiveFromName(const std::string& name, Primitive& out);
Mesh MakePrimitive(Primitive kind, int segments = 16);

}  // namespace tg
