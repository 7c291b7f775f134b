#pragma once
// The physics world of an engine (a Bullet dynamics world behind this interface). Each physics step of the
// frame it brings every collider and body to where its transform is, steps the world by exactly the step
// length (one substep, whatever its length this time), writes dynamic bodies back to their transforms and
// raises OnCollisionEnter / OnTriggerEnter for pairs that started touching. Gravity (0, -9.81, 0).
// Queries (Raycast, RaycastAll) are allowed in any phase and see every collider where its transform is at
// that moment. Main thread only.
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/physics/layers.h"
#include "platform/physics/raycast_hit.h"

namespace tg {

class Engine;
class Component;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Nearest hit along the ray within maxDistance metres, false if none. `direction` need not be unit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider along the ray (once each, its nearest point), in no particular order.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    // Whether queries report triggers by default (true, as most engines do).
    bool queriesHitTriggers = true;
    // Bodies and colliders of these two layers pass through each other (queries still see both).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void PhysicsStep(Engine& engine, float dt) override;

    class Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The world of the engine that owns `c`, or nullptr when the engine has no physics system.
PhysicsWorld* Physics(const Component& c);
PhysicsWorld* Physics(Engine& engine);

}  // namespace tg

namespace tg {
// Shortcuts for components: the same queries on the world of the component's engine. With no physics
// system they find nothing.
bool Raycast(const Component& from, Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
std::vector<RaycastHit> RaycastAll(const Component& from, Vector3 origin, Vector3 direction,
                                   float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
}  // namespace tg
