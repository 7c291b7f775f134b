/*
 * Keeps the blob shadows of still things in one mesh. SceneGroundStamp folds the active terrains
 * into one number; Update compares it and the discs with the last build, then returns at once or
 * lays all discs again.
 */
#include "platform/render/still_shadows.h"

#include <functional>

#include "platform/core/game_object.h"
#include "platform/physics/terrain.h"

namespace tg {

uint64_t SceneGroundStamp(const Engine& engine) {
    uint64_t stamp = 0x9e3779b97f4a7c15ull;
    // Multiplying carries a change only towards the high bits; the shifted term brings it back
    // down.
    auto mix = [&stamp](uint64_t v) { stamp = (stamp ^ v) * 0x100000001b3ull + (stamp >> 29); };
    for (const Terrain* t : Terrain::Live(engine)) {
        if (!t->isActiveAndEnabled()) continue;
        mix(t->handleIndex());
        mix(t->handleGeneration());
        mix(t->version());
        const Vector3 p = t->transform()->position();
        for (float f : {p.x, p.y, p.z}) mix(std::hash<float>()(f));
    }
    return stamp;
}

// The heights of `ground` are not compared, so the stamp must change with them.
bool StillShadows::Update(const std::vector<StillDisc>& discs, uint64_t groundStamp, const GroundHeight& ground) {
    if (Holds(discs, groundStamp)) return false;
    // Without this flag, a first call with no discs and stamp 0 would match the defaults.
    made_ = true;
    stamp_ = groundStamp;
    discs_ = discs;
    ranges_.clear();
    mesh_.vertices.clear();
    mesh_.indices.clear();
    for (const StillDisc& d : discs_) {
        scratch_.clear();
        AppendBlobShadow(scratch_, d.foot, d.radius, d.opacity, ground);
        const auto first = static_cast<uint32_t>(mesh_.indices.size());
        for (const MeshVertex& v : scratch_) {
            // Vertices are not shared, so indices just count up: two discs of 6 vertices get
            // ranges {0, 6} and {6, 6}.
            mesh_.indices.push_back(static_cast<uint32_t>(mesh_.vertices.size()));
            mesh_.vertices.push_back(v);
        }
        ranges_.push_back({first, static_cast<uint32_t>(scratch_.size())});
    }
    mesh_.name = "still blob shadows";
    mesh_.RecalculateBounds();
    mesh_.dirty = true;
    return true;
}

}  // namespace tg
