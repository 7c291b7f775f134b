#include "platform/nav/navmesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tg {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr unsigned short kWalkFlag = 1;
constexpr long kMaxCells = 2'000'000;  // keeps a level's build well under a second

}  // namespace

std::vector<unsigned char> BuildNavMeshData(const StaticGeometry& g, const NavSettings& s, std::string& error) {
    if (g.empty()) {
        error = "no static geometry";
        return {};
    }
    rcContext ctx(false);
    rcConfig cfg{};
    float bmin[3] = {g.boundsMin.x, g.boundsMin.y, g.boundsMin.z};
    float bmax[3] = {g.boundsMax.x, g.boundsMax.y + s.agentHeight, g.boundsMax.z};
    float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(0.2f, extent / 1000.0f);
    float area = (bmax[0] - bmin[0]) * (bmax[2] - bmin[2]);
    cfg.cs = std::max(cfg.cs, std::sqrt(area / kMaxCells));
    cfg.ch = 0.2f;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    const int nv = static_cast<int>(g.vertices.size() / 3), nt = static_cast<int>(g.triangles.size() / 3);
    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return {};
    }
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb)) {
        error = "rasterising failed";
        return {};
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building regions failed";
        return {};
    }
    Contours cset(rcAllocContourSet());
    PolyMesh pmesh(rcAllocPolyMesh());
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "building polygons failed";
        return {};
    }
    if (pmesh->npolys == 0) {
        error = "nothing walkable";
        return {};
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "the navmesh is too big for one tile";
        return {};
    }
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace tg
