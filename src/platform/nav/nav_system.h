#pragma once
// The navigation system: builds a navmesh with Recast from the scene's static geometry when a scene loads
// (or when the first agent needs one), unless a cache has it: in memory, shipped with the content, or in the
// engine's cache folder (where what it builds is kept), all keyed on the geometry. It moves every NavAgent
// through a Detour crowd once per frame (the animation hook: after Update and delayed calls, before LateUpdate).
// Static geometry: every enabled, non-trigger collider without a RigidBody, except those on objects that
// carry (or sit under) a NavAgent or a CharacterMotor, plus terrains; trees and other scenery are obstacles.
#include <memory>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/physics/static_geometry.h"

namespace tg {

class Engine;
class NavAgent;

// When a scene's navmesh is in no cache: built during the scene load (runs repeat exactly: the headless
// runner, tests, replays), on a worker thread while the scene plays (agents stand still until it arrives, at the
// start of a frame), or not at all (the navmesh tool only wants the geometry).
enum class NavBuildTiming { AtLoad, InBackground, Never };

struct NavSettings {
    float agentRadius = 0.5f;   // metres kept from walls
    float agentHeight = 2.0f;
    float maxClimb = 0.6f;
    float maxSlope = 45.0f;     // degrees
    float cellSize = 0.0f;      // 0: chosen from the scene's size (0.2 m for small scenes, coarser for big)
};

class NavSystem final : public EngineSystem {
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;

    void FrameBegin(Engine&) override;
    void SceneLoaded(Engine&) override;
    void SceneUnloading(Engine&) override;
    void Animate(Engine&) override;

    // Builds (or fetches from a cache) the navmesh of the current static geometry now; false if there is none.
    bool Build();
    bool hasNavMesh() const;
    // The scene's navmesh is being built on a worker thread.
    bool navMeshPending() const;
    // Waits for the builds on worker threads and takes their results as a frame start would (tests).
    void FinishBuilds();
    NavBuildTiming whenUncached = NavBuildTiming::AtLoad;
    // Key of the static geometry the navmesh was last asked for (0: there was none); its geometry now.
    uint64_t geometryKey() const;
    StaticGeometry CollectGeometry() const;
    // The content ships navmeshes (has a navmesh folder) but none, or a damaged one, for this geometry.
    bool shippedNavMeshMissing() const;
    // Nearest navmesh point within `range` metres (horizontal) of p; false if none.
    bool SamplePosition(Vector3 p, float range, Vector3& out) const;
    NavSettings settings;

    void AddAgent(NavAgent* a);
    void RemoveAgent(NavAgent* a);
    bool SetDestination(NavAgent* a, Vector3 target);
    void Stop(NavAgent* a);
    void Resume(NavAgent* a);
    bool HasPath(const NavAgent* a) const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

NavSystem* Navigation(Engine& engine);

// Forgets the navmeshes built in this process, so the next build reads the cache folders (tests).
void ForgetBuiltNavMeshes();
// Navmeshes built (not read from a cache) in this process so far (tests).
int NavMeshBuilds();

}  // namespace tg
