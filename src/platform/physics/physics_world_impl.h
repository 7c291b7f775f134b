#pragma once
// Engine-internal: the Bullet side of the physics world. Included only by physics and nav .cpp files, never
// by a header game code sees.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace tg {

struct BodyProxy;

// Bullet user index of our collision objects.
enum ProxyKind : int { kProxyCollider = 1, kProxyBody = 2 };

// Scaled shape parameters: a change means the Bullet shape must be rebuilt.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Box;
    std::array<float, 8> dims{};
    uint64_t version = 0;
    const void* data = nullptr;
    bool operator==(const ShapeKey&) const = default;
};

// What every step reads comes first, so a proxy's check and pose copy touch as few cache lines as they can
// (with 1,000 animals the proxies are out in memory each step); the build-time parts follow.
struct ColliderProxy {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, kept here: a step reads it without its object
    BodyProxy* owner = nullptr;    // compound member of this body, or standalone
    RigidBody* infoBody = nullptr; // the body reported in hits (also for standalone triggers and meshes)
    uint64_t synced = 0;     // WorldEpoch of the last pose check
    int childIndex = -1;
    int layer = 0;
    bool attached = false;
    bool trigger = false;
    Vector3 pos;      // last pose handed to Bullet: world (standalone) or local to the owner
    Quaternion rot;
    Vector3 offset;   // shape centre in the object's scaled local space
    Vector3 scale{1, 1, 1};  // lossyScale at the last link pass
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    size_t slot = 0;
    ShapeKey built;   // the key the shape was made for (a resize scales it from there)
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> meshVerts;
    std::vector<int> meshIndices;
};

struct BodyProxy {
    RigidBody* rb = nullptr;
    Transform* transform = nullptr;  // the body's
    size_t slot = 0;
    int depth = 0;
    bool inWorld = false;
    bool shapeDirty = true;
    bool kinematic = false;
    float mass = 1.0f;
    btCompoundShape compound{true, 0};
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;  // in compound child order
    Vector3 pos;   // last pose exchanged with the transform
    Quaternion rot;
    Vector3 stepStart;
    Vector3 stepVelocity;  // before the last step, for contact reports
    uint64_t synced = 0;   // WorldEpoch of the last pose check
};

struct MotorProxy {
    CharacterMotor* motor = nullptr;
    size_t slot = 0;
    std::unique_ptr<btCapsuleShape> shape;
    float radius = 0, height = 0;
};

class PhysicsWorld::Impl {
public:
    explicit Impl(Engine& engine);
    ~Impl();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void RefreshCollider(Collider* c);
    void AddBody(RigidBody* rb);
    void RemoveBody(RigidBody* rb);
    void AddMotor(CharacterMotor* m);
    void RemoveMotor(CharacterMotor* m);

    // Brings Bullet to where the transforms are (skipped when no transform changed since the last time).
    void SyncPoses();
    void Step(float dt);

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int mask, bool triggers);
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool triggers,
                    std::vector<RaycastHit>& out);

    // Sweeps the motor's capsule by `motion` with sliding; returns the distance moved, sets grounded.
    Vector3 MoveMotor(MotorProxy& m, Vector3 from, Vector3 motion, float slopeLimitDeg, bool& grounded,
                      bool& hitCeiling);

    ColliderProxy* ResolveCollider(const btCollisionObject* obj, int childIndex) const;
    RaycastHit MakeHit(ColliderProxy* cp, Vector3 point, Vector3 normal, float distance) const;
    bool PairCollides(const btCollisionObject* a, const btCollisionObject* b) const;

    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<MotorProxy>> motors;
    bool structureDirty = false;
    uint64_t syncedEpoch = 0;
    // HierarchyEpoch seen by the last owner and scale checks: an unchanged tree skips both.
    uint64_t ownersEpoch = 0, scalesEpoch = 0, scaleChangesEpoch = 0;
    uint64_t layersEpoch = 0;  // GameObject::LayerEpoch at the last read of every collider's layer
    uint64_t linkPasses = 0;  // walks over every collider's parents or scale (for tests)
    uint64_t ownerWalks = 0;  // of those, the walks up the parents for each collider's body (for tests)
    std::array<uint32_t, 32> ignoreLayers{};  // bit b of entry a: layers a and b pass through
    std::set<std::pair<uint64_t, uint64_t>> touching;
    bool queriesHitTriggers = true;

private:
    // Structure: only after adds and removals; Shapes: also sizes and scales; Everything: also layers and owners.
    enum class Check { Structure, Shapes, Everything };
    // What one reconcile pass reads again for every collider.
    struct Pass {
        bool layers = false, owners = false, shapes = false, scales = false;
    };
    // With syncPoses, bodies and colliders are also brought to where their transforms are, in the same pass.
    void Reconcile(Check check, bool syncPoses = false);
    void ReconcileCollider(ColliderProxy& cp, const Pass& pass);
    void SyncMovedPoses();
    // `kinematic`: whether the body is moved by the solver after this pass.
    void SyncBody(BodyProxy& bp, uint64_t now, bool kinematic);
    void SyncCollider(ColliderProxy& cp, uint64_t now);
    void PrefetchCollider(size_t i) const;
    void PrefetchBody(size_t i) const;
    void Attach(ColliderProxy& cp);
    // Scales a standalone box or sphere in place to `key`; false when it has to be built again.
    bool Resize(ColliderProxy& cp, const ShapeKey& key, Vector3 offset);
    void Detach(ColliderProxy& cp);
    void RebuildBody(BodyProxy& bp);
    void ApplyBodySettings(BodyProxy& bp, float dt);
    void WriteBackBodies();
    void RaiseContacts();
    float ReachFrom(Vector3 origin, float maxDistance);
};

// Bullet <-> engine conversions.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 p, Quaternion r) { return btTransform(ToBt(r), ToBt(p)); }

// Exact comparisons: a pose that did not change compares equal bit for bit.
inline bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace tg
