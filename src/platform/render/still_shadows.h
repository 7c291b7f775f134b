#pragma once
// The blob shadows of things that stay where they are (the terrains' trees), laid on the ground once into
// one mesh instead of every frame into the stream: each frame only picks the discs to draw. The mesh is
// made again when a disc moves, grows, fades or comes or goes, or when the ground under them changes (its
// stamp). Render-module internal.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/blob_shadow_quad.h"
#include "platform/render/mesh.h"

namespace tg {

class Engine;

struct StillDisc {
    Vector3 foot;
    float radius = 0;
    float opacity = 0;
    bool operator==(const StillDisc&) const = default;
};

// Changes whenever the scene's ground (SceneGround) may give other heights: a terrain comes, goes, moves or
// gets new heights.
uint64_t SceneGroundStamp(const Engine& engine);

class StillShadows {
public:
    // Takes `discs` as the set to draw; lays them on `ground` again only when they or `groundStamp` differ
    // from the last call. True when it made the mesh again.
    bool Update(const std::vector<StillDisc>& discs, uint64_t groundStamp, const GroundHeight& ground);
    // The mesh is laid for these discs on this ground already (Update would not make it again).
    bool Holds(const std::vector<StillDisc>& discs, uint64_t groundStamp) const {
        return made_ && groundStamp == stamp_ && discs == discs_;
    }
    // Disc i's triangles: indices [first, first + count) of mesh(), as AppendBlobShadow lays them.
    struct Range {
        uint32_t first = 0, count = 0;
    };
    const Mesh& mesh() const { return mesh_; }
    const std::vector<StillDisc>& discs() const { return discs_; }
    const std::vector<Range>& ranges() const { return ranges_; }

private:
    std::vector<StillDisc> discs_;
    std::vector<Range> ranges_;
    uint64_t stamp_ = 0;
    bool made_ = false;
    Mesh mesh_;
    std::vector<MeshVertex> scratch_;
};

}  // namespace tg
