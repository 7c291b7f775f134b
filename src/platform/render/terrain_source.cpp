// Where the renderer finds the scene's terrains: the physics module's Terrain components.
#include "platform/core/engine.h"
#include "platform/physics/terrain.h"
#include "platform/render/terrain_drawing.h"

namespace tg {

std::vector<TerrainView> FindTerrains(const Engine& engine) {
    std::vector<TerrainView> out;
    for (Terrain* t : Terrain::Live(engine)) {
        if (!t->isActiveAndEnabled() || t->resolutionX() < 2 || t->resolutionZ() < 2) continue;
        TerrainView v;
        v.key = (static_cast<uint64_t>(t->handleIndex()) << 32) | t->handleGeneration();
        v.layer = t->gameObject()->layer();
        // The object may move, so its position is part of what the mesh was built from.
        Vector3 p = t->transform()->position();
        v.version = t->version() * 1000003u ^ std::hash<float>()(p.x) ^ (std::hash<float>()(p.y) << 1) ^
                    (std::hash<float>()(p.z) << 2);
        v.shape = [t] {
            TerrainShape s;
            s.columns = t->resolutionX();
            s.rows = t->resolutionZ();
            Vector3 a = t->GridPoint(0, 0), bx = t->GridPoint(1, 0), bz = t->GridPoint(0, 1);
            s.spacing = {bx.x - a.x, bz.z - a.z};
            s.origin = {a.x, a.y - t->HeightAt(0, 0), a.z};
            s.heights = t->heights();
            for (const TreeInstance& tree : t->trees())
                s.trees.push_back({tree.position, tree.height, std::max(1.5f, tree.radius * 7.0f)});
            return s;
        };
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace tg
