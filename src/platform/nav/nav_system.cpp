/*
 * Turns the scene's static geometry into a Detour navmesh and walks the registered agents over it.
 * Loading asks the tile source for a navmesh: a tile that is there at once goes to Apply, which
 * sets up mesh, query and crowd and places the agents, while one built on a worker thread is
 * picked up by Poll at a frame start. Animate then compares the transforms with the crowd, steps
 * it and writes the positions back. The crowd pointer is the shared sign that a navmesh is in use;
 * without it, destinations are only remembered until Apply runs.
 */
#include "platform/nav/nav_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navmesh_builder.h"
#include "platform/nav/navmesh_cache.h"
#include "platform/nav/navmesh_source.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"

namespace tg {

namespace {

constexpr int kFirstCapacity = 512;  // crowd slots; doubled whenever an agent finds none free
constexpr float kMaxAgentRadius = 3.0f;
// Half sizes of the search box: 4 m wide and 8 m tall around the point.
const float kFindExtents[3] = {2.0f, 4.0f, 2.0f};

}  // namespace

class NavSystem::Impl {
public:
    explicit Impl(Engine& e) : engine(e) {
        // A polygon passes the point look-ups if it has at least one flag set; the builder gives 0
        // to polygons that are not walkable, so those are not found.
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Release(); }

    void Release() {
        for (NavAgent* a : agents) a->state_->idx = -1;
        // Crowd and query both refer to the mesh, so it goes last. The pointers are cleared
        // because the other methods test them to see whether there is a navmesh.
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }

    StaticGeometry Geometry() const {
        // Agents and characters move, so their colliders must not be baked into the ground as
        // obstacles where they happened to stand.
        return CollectStaticGeometry(engine, [](const Collider& c) {
            return c.GetComponentInParent<NavAgent>() || c.GetComponentInParent<CharacterMotor>();
        });
    }

    // The scene's navmesh from a cache, else built as `timing` says; false when there is none (yet).
    bool Load(const NavSettings& s, NavBuildTiming timing) {
        // Set before the outcome is known, so a scene that yields no navmesh is not collected
        // again in every frame.
        built = true;
        pending = false;
        Release();
        StaticGeometry g = Geometry();
        // The key must be taken here, as the geometry is moved into the source below.
        key = g.empty() ? 0 : NavMeshKey(g, s);
        if (g.empty()) {
            Log("Navigation: no navmesh (no static geometry)");
            return false;
        }
        std::optional<NavTile> tile = source.Get(engine.info(), key, std::move(g), s, timing);
        // Having no tile only counts as pending if a build for this very key is running; otherwise
        // the scene simply has no navmesh.
        pending = !tile && source.Building(key);
        return tile && Apply(*tile);
    }

    // At the start of a frame: the background build's navmesh, once it is there.
    void Poll() {
        std::optional<NavTile> tile = source.Poll(key);
        // A tile that arrives when nothing is awaited is dropped, so it cannot replace a navmesh
        // already in use.
        if (!tile || !pending) return;
        pending = false;
        Apply(*tile);
    }

    // Detour over the tile, and the crowd with every agent placed on it.
    bool Apply(const NavTile& tile) {
        if (tile.empty()) return false;
        // The mesh gets its own copy from Detour's allocator, because DT_TILE_FREE_DATA makes it
        // free the data itself. If init fails it has not taken the data over, hence the dtFree
        // below.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        mesh = dtAllocNavMesh();
        if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
            dtFree(data);
            Log("Navigation: the navmesh data is damaged");
            Release();
            return false;
        }
        query = dtAllocNavMeshQuery();
        crowd = dtAllocCrowd();
        capacity = kFirstCapacity;
        if (dtStatusFailed(query->init(mesh, 4096)) || !crowd->init(capacity, kMaxAgentRadius, mesh)) {
            Log("Navigation: cannot start the crowd");
            Release();
            return false;
        }
        // Agents registered before the navmesh came get their slots here, and those with a
        // remembered destination set off.
        for (NavAgent* a : agents) Place(a);
        return true;
    }

    bool Nearest(Vector3 p, dtPolyRef& ref, float out[3], const float* extents = kFindExtents) const {
        if (!query) return false;
        const float pos[3] = {p.x, p.y, p.z};
        ref = 0;
        // Detour reports success with a zero reference when the box holds no polygon, so both are
        // tested.
        if (dtStatusFailed(query->findNearestPoly(pos, extents, &filter, &ref, out)) || !ref) return false;
        return true;
    }

    dtCrowdAgentParams Params(const NavAgent* a) const {
        dtCrowdAgentParams p{};
        // The crowd was set up for radii up to kMaxAgentRadius, so a larger one is cut to it. The
        // ranges below scale with the result: a radius of 0.5 looks 6 m around for neighbours and
        // 15 m ahead to shorten the path.
        p.radius = std::clamp(a->radius, 0.05f, kMaxAgentRadius);
        p.height = a->height;
        p.maxAcceleration = std::max(a->acceleration, 0.0f);
        p.maxSpeed = std::max(a->speed, 0.0f);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        p.separationWeight = 2.0f;
        return p;
    }

    // Puts an agent into the crowd at the navmesh point nearest its object.
    void Place(NavAgent* a) {
        NavAgentState& st = *a->state_;
        if (st.idx >= 0) crowd->removeAgent(st.idx);
        st.idx = -1;
        if (!crowd) return;
        dtPolyRef ref;
        float at[3];
        Vector3 p = a->transform()->position();
        // Twice the usual box (4 m sideways, 8 m up and down), so an object standing somewhat off
        // the navmesh still gets a place.
        const float wide[3] = {kFindExtents[0] * 2, kFindExtents[1] * 2, kFindExtents[2] * 2};
        if (!Nearest(p, ref, at, wide)) {
            Log("Navigation: '" + a->name() + "' is off the navmesh");
            st.lastPos = p;
            return;
        }
        dtCrowdAgentParams params = Params(a);
        st.idx = crowd->addAgent(at, &params);
        // A negative slot means the crowd is full; one doubling, such as 512 to 1024, makes room
        // for the second try.
        if (st.idx < 0 && Grow()) st.idx = crowd->addAgent(at, &params);
        st.lastPos = p;
        st.walking = false;
        // An agent that was stopped or has already arrived stays where it is put.
        if (st.idx >= 0 && a->hasDestination_ && !a->stopped_ && !st.arrived) Request(a, a->destination_);
    }

    // A crowd of twice the slots, every agent in it moved over where it stands, walking on to where it was
    // heading (its speed starts again from rest). False, with the old crowd kept, when it cannot be made.
    bool Grow() {
        dtCrowd* bigger = dtAllocCrowd();
        if (!bigger || !bigger->init(capacity * 2, kMaxAgentRadius, mesh)) {
            dtFreeCrowd(bigger);
            Log("Navigation: no room for more agents in the crowd");
            return false;
        }
        std::vector<std::pair<NavAgent*, Vector3>> moved;
        // The agent that caused the growth has no slot yet and is passed over here; Place adds it
        // afterwards.
        for (NavAgent* a : agents) {
            NavAgentState& st = *a->state_;
            if (st.idx < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(st.idx);
            dtCrowdAgentParams params = Params(a);
            const int idx = bigger->addAgent(ag->npos, &params);
            // Only noted for now: Request works on the member crowd, which is still the old one
            // until the swap below.
            if (st.walking) moved.emplace_back(a, st.requested);
            st.idx = idx;
            st.walking = false;
        }
        dtFreeCrowd(crowd);
        crowd = bigger;
        capacity *= 2;
        for (auto& [a, target] : moved) Request(a, target);
        return true;
    }

    // Changes the agent's record only after both the look-up and the crowd have accepted the
    // target.
    bool Request(NavAgent* a, Vector3 target) {
        NavAgentState& st = *a->state_;
        if (st.idx < 0) return false;
        dtPolyRef ref;
        float at[3];
        if (!Nearest(target, ref, at)) return false;
        if (!crowd->requestMoveTarget(st.idx, ref, at)) return false;
        st.walking = true;
        st.arrived = false;
        st.requested = target;
        return true;
    }

    void Halt(NavAgent* a) {
        NavAgentState& st = *a->state_;
        if (st.idx >= 0) {
            crowd->resetMoveTarget(st.idx);
            // Stand still at once rather than coast.
            dtCrowdAgent* ag = crowd->getEditableAgent(st.idx);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
        }
        st.walking = false;
        a->velocity_ = {};
    }

    float Remaining(const NavAgent* a, const dtCrowdAgent* ag) const {
        Vector3 p{ag->npos[0], ag->npos[1], ag->npos[2]};
        Vector3 target{ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]};
        // Until the path is worked out there are no corners to add up, so a walking agent reports
        // the straight distance to its target and a standing one 0.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
            return Vector3::Distance(p, a->state_->walking ? target : p);
        float d = 0;
        Vector3 prev = p;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vector3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
            d += Vector3::Distance(prev, c);
            prev = c;
        }
        // The crowd knows just the next few corners. If the last is not the end of the path, the
        // rest is taken as a straight line: legs of 3 m and 4 m and then 5 m to the target give 12
        // m, which can be less than the true way.
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Vector3::Distance(prev, target);
        return d;
    }

    void Frame() {
        float dt = engine.time().deltaTime;
        // Reached when no load has run for this scene yet and an agent is waiting; the build then
        // happens within this frame.
        if (!built && !agents.empty()) Load(settingsCopy, NavBuildTiming::AtLoad);
        if (!crowd) {
            // While the navmesh is built elsewhere the agents wait for it, standing.
            if (!agents.empty() && !loggedMissing && !pending) {
                Log("Navigation: no navmesh in this scene; agents stand still");
                loggedMissing = true;
            }
            for (NavAgent* a : agents) a->velocity_ = {};
            return;
        }
        for (NavAgent* a : agents) {
            if (!a->isActiveAndEnabled()) continue;
            NavAgentState& st = *a->state_;
            Vector3 p = a->transform()->position();
            // The comparison is exact, which works because lastPos is read back from the transform
            // after each write.
            if (st.idx < 0 || p != st.lastPos) {
                Place(a);  // new, or moved by other code: a warp
                continue;
            }
            // Passed on in every frame, so changes to speed, acceleration or radius take effect
            // while walking.
            dtCrowdAgentParams params = Params(a);
            crowd->updateAgentParameters(st.idx, &params);
        }
        if (dt > 0.0f) crowd->update(dt, nullptr);
        for (NavAgent* a : agents) {
            NavAgentState& st = *a->state_;
            if (st.idx < 0 || !a->isActiveAndEnabled()) continue;
            const dtCrowdAgent* ag = crowd->getAgent(st.idx);
            a->remaining_ = st.walking ? Remaining(a, ag) : 0.0f;
            // The valid state is required because the straight distance used before that says
            // nothing about arrival. The floor of 0.01 m lets the default stopping distance of 0
            // be met at all.
            if (st.walking && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                a->remaining_ <= std::max(a->stoppingDistance, 0.01f)) {
                Halt(a);
                st.arrived = true;
            }
            Vector3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
            a->velocity_ = st.walking ? Vector3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vector3{};
            Transform* t = a->transform();
            // Only the horizontal motion turns the object, so it stays upright on slopes; when
            // nearly at rest it keeps its facing, as there is no direction to look in.
            Vector3 flat{a->velocity_.x, 0, a->velocity_.z};
            if (dt > 0.0f && flat.sqrMagnitude() > 1e-6f)
                t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat),
                                                         a->angularSpeed * dt));
            t->SetPosition(pos);
            // Read back rather than copied from pos: any rounding inside the transform would
            // otherwise look like a warp in the next frame.
            st.lastPos = t->position();
        }
    }

    Engine& engine;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<NavAgent*> agents;
    int capacity = 0;          // the crowd's slots
    bool built = false;
    bool pending = false;      // the scene's navmesh is being built on a worker thread
    uint64_t key = 0;          // of the scene's static geometry; 0: it has none
    NavMeshSource source;
    bool loggedMissing = false;
    NavSettings settingsCopy;
};

NavSystem::NavSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
NavSystem::~NavSystem() {
    for (NavAgent* a : impl_->agents) a->state_ = nullptr;
}

NavSystem* Navigation(Engine& engine) { return engine.system<NavSystem>(); }

void NavSystem::SceneLoaded(Engine&) {
    // Lets the missing navmesh be logged once for each scene loaded.
    impl_->loggedMissing = false;
    impl_->Load(settings, whenUncached);
}

void NavSystem::FrameBegin(Engine&) { impl_->Poll(); }

// Makes the next frame with agents load again, should no scene load have done so by then.
void NavSystem::SceneUnloading(Engine&) { impl_->built = false; }

void NavSystem::Animate(Engine&) {
    // Frame may have to build, and Impl has no access to the public settings.
    impl_->settingsCopy = settings;
    impl_->Frame();
}

bool NavSystem::Build() { return impl_->Load(settings, NavBuildTiming::AtLoad); }
bool NavSystem::hasNavMesh() const { return impl_->crowd != nullptr; }
bool NavSystem::navMeshPending() const { return impl_->pending; }

void NavSystem::FinishBuilds() {
    impl_->source.WaitForBuilds();
    impl_->Poll();
}
uint64_t NavSystem::geometryKey() const { return impl_->key; }
StaticGeometry NavSystem::CollectGeometry() const { return impl_->Geometry(); }

bool NavSystem::shippedNavMeshMissing() const {
    const std::string& content = impl_->engine.info().contentDir;
    // Without geometry, or without a navmesh folder in the content, nothing is expected to be
    // shipped, so nothing is missing.
    if (impl_->key == 0 || content.empty() || !std::filesystem::is_directory(ShippedNavMeshDir(content)))
        return false;
    const std::filesystem::path file = FindShippedNavMesh(content, impl_->key);
    return file.empty() || !ReadNavMeshFile(file);
}

bool NavSystem::SamplePosition(Vector3 p, float range, Vector3& out) const {
    dtPolyRef ref;
    float at[3];
    // The height searched is at least 4 m each way, so a small range still finds ground below or
    // above the point.
    const float ext[3] = {range, std::max(range, kFindExtents[1]), range};
    if (!impl_->Nearest(p, ref, at, ext)) return false;
    out = {at[0], at[1], at[2]};
    // The box reaches further at its corners than range (2 m each way is 2.83 m diagonally), hence
    // this test. By then out has been written, even if the answer is false.
    return Vector3::Distance(Vector3{p.x, 0, p.z}, Vector3{out.x, 0, out.z}) <= range;
}

void NavSystem::AddAgent(NavAgent* a) {
    if (a->state_) return;
    // A fresh record forgets the earlier walk, but the destination lives in the agent itself, so
    // one enabled again walks on towards it.
    a->record_ = NavAgentState{};
    a->state_ = &a->record_;
    impl_->agents.push_back(a);
    if (impl_->crowd) impl_->Place(a);
}

void NavSystem::RemoveAgent(NavAgent* a) {
    if (!a->state_) return;
    if (a->state_->idx >= 0 && impl_->crowd) impl_->crowd->removeAgent(a->state_->idx);
    std::erase(impl_->agents, a);
    a->state_ = nullptr;
}

bool NavSystem::SetDestination(NavAgent* a, Vector3 target) {
    NavAgentState& st = *a->state_;
    // Must be worked out before destination_ is overwritten; points less than 1 mm apart count as
    // the same.
    bool same = a->hasDestination_ && (target - a->destination_).sqrMagnitude() < 1e-6f;
    a->destination_ = target;
    a->hasDestination_ = true;
    if (!impl_->crowd) return false;
    // Asking again for the same point keeps the path (callers re-aim every frame), and needs no look-up:
    // the point was on the navmesh when the path was asked for.
    if (same && (st.walking || st.arrived)) return true;
    dtPolyRef ref;
    float at[3];
    if (!impl_->Nearest(target, ref, at)) return false;
    st.arrived = false;
    // The target is valid and remembered; Resume asks the crowd for it.
    if (a->stopped_) return true;
    return impl_->Request(a, target);
}

void NavSystem::Stop(NavAgent* a) { impl_->Halt(a); }

void NavSystem::Resume(NavAgent* a) {
    NavAgentState& st = *a->state_;
    // An agent that has arrived is not sent off again; it needs a new destination for that.
    if (a->hasDestination_ && !st.walking && !st.arrived) impl_->Request(a, a->destination_);
}

bool NavSystem::HasPath(const NavAgent* a) const { return a->state_ && a->state_->walking; }

void ForgetBuiltNavMeshes() { NavMeshSource::ForgetTiles(); }
int NavMeshBuilds() { return NavMeshDataBuilds(); }

}  // namespace tg
