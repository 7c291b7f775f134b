#pragma once
// How a skinned mesh is posed cheaply: its vertices' joint influences (joints and weights) gathered into
// sets, each set's matrix blended once per pose, and each distinct position and normal moved once per set
// it occurs with. A flat-shaded low-poly model repeats a corner's position in every triangle round it and a
// face's normal in its three corners; moving the distinct ones and copying gives bit for bit the floats of
// moving every vertex, for a fraction of the sums. Made once per skin and vertices (shared by every object
// showing the model). Render-module internal; CPU only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace tg {

class SkinPlan {
public:
    // The plan of `mesh` (its skin set), made on first asking for a skin with these vertices and kept.
    static std::shared_ptr<const SkinPlan> For(const Mesh& mesh);
    explicit SkinPlan(const Mesh& mesh);

    // What one pose works in (kept by the posing object, so a pose allocates nothing).
    struct Scratch {
        std::vector<Matrix4> blends;
        std::vector<const float*> matrixOf;  // per influence set
        std::vector<Vector3> positions, normals;
    };
    // Poses the planned mesh by `joints` (per joint: mesh space at rest -> the renderer's space now) into
    // the positions and normals of `out` (its vertex count), and the posed positions' bounds into lo, hi.
    void Pose(const std::vector<Matrix4>& joints, Scratch& scratch, std::vector<MeshVertex>& out, Vector3& lo,
              Vector3& hi) const;

    size_t vertices() const { return positionOf_.size(); }
    size_t distinctPositions() const { return positions_.size(); }
    size_t distinctNormals() const { return normals_.size(); }

private:
    struct Influence {
        std::array<uint8_t, 4> joints;
        std::array<float, 4> weights;
    };
    struct Point {
        uint32_t influence;
        Vector3 v;
    };
    std::shared_ptr<const MeshSkin> skin_;  // held, so no other skin is made at its address while the plan is kept
    uint64_t content_ = 0;                  // of the vertices planned
    std::vector<Influence> influences_;
    std::vector<Point> positions_, normals_;
    std::vector<uint32_t> positionOf_, normalOf_;  // per vertex
};

}  // namespace tg
