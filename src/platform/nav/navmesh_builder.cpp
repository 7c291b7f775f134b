/*
 * Builds the data of a single Detour navmesh tile from static geometry by running Recast's steps
 * in order. The geometry is first checked, and trimmed of far outliers if its bounds are too wide;
 * then it is rasterised into a height field, filtered, split into regions, traced into polygons
 * and packed for Detour. Each stage needs the one before it, and a failure leaves an empty result
 * with the reason in error. A caller on another thread can end the work early through the cancel
 * flag, which is looked at between the slow steps.
 */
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

// The free function is part of the type, so the deleter holds no data, and every early return
// below releases the Recast objects made so far.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Has to be non-zero, since Detour's filter skips polygons without a flag.
constexpr unsigned short kWalkFlag = 1;
constexpr long kMaxCells = 2'000'000;  // keeps a level's build well under a second

constexpr float kMaxExtent = 100000.0f;  // 100 km: beyond it the rasteriser's grid and floats give out

// The middle of the walkable ground: the median of the triangles' centres across x and z, each weighted by
// its area seen from above, so a big ground outweighs any number of small stray objects.
Vector3 GroundMiddle(const StaticGeometry& g) {
    struct Sample {
        float x, z, weight;
    };
    std::vector<Sample> samples;
    double total = 0.0;
    for (size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
        const float* a = &g.vertices[static_cast<size_t>(g.triangles[t]) * 3];
        const float* b = &g.vertices[static_cast<size_t>(g.triangles[t + 1]) * 3];
        const float* c = &g.vertices[static_cast<size_t>(g.triangles[t + 2]) * 3];
        // Half the cross product in x and z: a triangle with legs of 10 m and 4 m lying flat
        // counts 20, a vertical wall 0.
        const float area = 0.5f * std::abs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]));
        const float x = (a[0] + b[0] + c[0]) / 3.0f, z = (a[2] + b[2] + c[2]) / 3.0f;
        // A value that is not a number would break the ordering the sort relies on.
        if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(area)) continue;
        // The tiny extra weight keeps the total above zero when all the triangles are vertical.
        samples.push_back({x, z, area + 1e-6f});
        total += area + 1e-6f;
    }
    if (samples.empty()) return {};
    auto median = [&](auto key) {
        std::sort(samples.begin(), samples.end(), [&](const Sample& p, const Sample& q) { return key(p) < key(q); });
        double run = 0.0;
        // Walks up the sorted centres until half the weight is reached: with weights 1, 50 and 2
        // the half is 26.5, so the second one is the middle. A mean would be dragged along by a
        // far stray.
        for (const Sample& p : samples)
            if ((run += p.weight) >= total * 0.5) return key(p);
        return key(samples.back());
    };
    const float x = median([](const Sample& p) { return p.x; });
    const float z = median([](const Sample& p) { return p.z; });
    return {x, 0.0f, z};
}

// The geometry without triangles far from the rest: a stray object 10,000 km out must not stretch the grid
// over the whole gap (leaving no cell fine enough to walk on), nor a value that is not a number spoil it.
// Kept: triangles whose corners all lie within kMaxExtent / 2 of the ground's middle, across x and z.
StaticGeometry WithoutFarOutliers(const StaticGeometry& g) {
    StaticGeometry out;
    const Vector3 mid = GroundMiddle(g);
    const float half = kMaxExtent * 0.5f;
    auto near = [&](int v) {
        const float* p = &g.vertices[static_cast<size_t>(v) * 3];
        // Comparisons with a value that is not a number are false, so x and z need no test of
        // their own. The height only has to be finite here; its span is checked by Spans
        // afterwards.
        return std::isfinite(p[1]) && std::abs(p[0] - mid.x) <= half && std::abs(p[2] - mid.z) <= half;
    };
    // All the vertices are kept so that the triangles' indices stay right; the bounds below are
    // taken only from those still in use.
    out.vertices = g.vertices;
    for (size_t t = 0; t + 2 < g.triangles.size(); t += 3)
        if (near(g.triangles[t]) && near(g.triangles[t + 1]) && near(g.triangles[t + 2]))
            out.triangles.insert(out.triangles.end(), &g.triangles[t], &g.triangles[t] + 3);
    bool first = true;
    for (int v : out.triangles) {
        const Vector3 p{g.vertices[static_cast<size_t>(v) * 3], g.vertices[static_cast<size_t>(v) * 3 + 1],
                        g.vertices[static_cast<size_t>(v) * 3 + 2]};
        out.boundsMin = first ? p : Vector3::Min(out.boundsMin, p);
        out.boundsMax = first ? p : Vector3::Max(out.boundsMax, p);
        first = false;
    }
    return out;
}

// Bounds the rasteriser can work in: at most kMaxExtent across, and within kMaxCoordinate of the origin
// (a float far out cannot tell cells 0.2 m apart).
bool Spans(const StaticGeometry& g) {
    constexpr float kMaxCoordinate = 1000000.0f;
    for (const Vector3& p : {g.boundsMin, g.boundsMax})
        for (float v : {p.x, p.y, p.z})
            if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) return false;
    const Vector3 d = g.boundsMax - g.boundsMin;
    return d.x <= kMaxExtent && d.y <= kMaxExtent && d.z <= kMaxExtent;
}

// Atomic because builds can run on worker threads.
std::atomic<int> builds{0};

}  // namespace

int NavMeshDataBuilds() { return builds; }

std::vector<unsigned char> BuildNavMeshData(const StaticGeometry& all, const NavSettings& s, std::string& error,
                                            const std::atomic<bool>* cancel) {
    // Counts every call, including those that fail or are cancelled.
    ++builds;
    error.clear();
    // A build nobody waits for any more stops at the next step.
    auto cancelled = [&] {
        if (!cancel || !cancel->load()) return false;
        error = "cancelled";
        return true;
    };
    if (all.empty()) {
        error = "no static geometry";
        return {};
    }
    StaticGeometry trimmed;
    const bool wide = !Spans(all);
    // The usual scene is used as it is; only one with bounds too wide pays for a trimmed copy,
    // which must then pass the same check.
    if (wide) trimmed = WithoutFarOutliers(all);
    const StaticGeometry& g = wide ? trimmed : all;
    if (g.empty() || !Spans(g)) {
        error = "the static geometry spans more than 100 km or lies more than 1,000 km out";
        return {};
    }
    rcContext ctx(false);
    rcConfig cfg{};
    float bmin[3] = {g.boundsMin.x, g.boundsMin.y, g.boundsMin.z};
    float bmax[3] = {g.boundsMax.x, g.boundsMax.y + s.agentHeight, g.boundsMax.z};
    float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // A cell size of 0 gives a thousandth of the longer side but at least 0.2 m: 100 m across
    // gives 0.2, 500 m gives 0.5.
    cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(0.2f, extent / 1000.0f);
    float area = (bmax[0] - bmin[0]) * (bmax[2] - bmin[2]);
    // Caps the cell count. It matters for a size set by hand, as the chosen one stays at about a
    // million cells: 0.2 m over 1000 m by 1000 m is raised to about 0.71 m.
    cfg.cs = std::max(cfg.cs, std::sqrt(area / kMaxCells));
    cfg.ch = 0.2f;
    cfg.walkableSlopeAngle = s.maxSlope;
    // From here on sizes are in cells, rounded to the cautious side: height and radius up, climb
    // down. With the default settings and 0.2 m cells that is 10, 3 and a radius of 3 (from 2.5).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region limits are counted in cells, so they grow with the cell size: 64 cells are 2.56 m² at
    // 0.2 m but 64 m² at 1 m.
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
    // Area 0 is not walkable. Triangles steeper than the slope limit keep it but are still
    // rasterised, so they act as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb)) {
        error = "rasterising failed";
        return {};
    }
    if (cancelled()) return {};
    // These run before the compact field is made, because it keeps only walkable spans. The first
    // lets agents step over low obstacles, the second takes away ledges, the third places without
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    // The order matters: eroding keeps the agent's radius away from walls, and the regions grow
    // from the distance field measured on what is left. The chain ends at the first failure or
    // cancel.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        cancelled() || !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || cancelled() ||
        !rcBuildDistanceField(&ctx, *chf) || cancelled() ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) || cancelled()) {
        if (error.empty()) error = "building regions failed";
        return {};
    }
    Contours cset(rcAllocContourSet());
    PolyMesh pmesh(rcAllocPolyMesh());
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) || cancelled() ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) || cancelled() ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh) ||
        cancelled()) {
        if (error.empty()) error = "building polygons failed";
        return {};
    }
    // Caught here so that it gets its own message rather than the one about size below.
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
    // Detour wants these three in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree speeds up box searches, such as the nearest-point look-ups.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "the navmesh is too big for one tile";
        return {};
    }
    // Copied into a vector so the caller need not know about Detour's allocator, whose block is
    // freed at once.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace tg
