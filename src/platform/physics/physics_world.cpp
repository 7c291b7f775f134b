#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/terrain.h"

namespace tg {
namespace {

int DepthOf(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}

// The nearest body of a collider that is in this world, or nullptr.
RigidBody* RegisteredBodyOf(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->proxy_) return rb;
    return nullptr;
}

Vector3 AbsV(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

ShapeKey KeyOf(const ColliderShape& s, Vector3 scale) {
    ShapeKey k;
    k.kind = s.kind;
    Vector3 a = AbsV(scale);
    switch (s.kind) {
        case ShapeKind::Box:
            k.dims = {s.size.x * a.x, s.size.y * a.y, s.size.z * a.z};
            break;
        case ShapeKind::Sphere:
            k.dims = {s.radius * std::max({a.x, a.y, a.z})};
            break;
        case ShapeKind::Capsule: {
            int d = std::clamp(s.direction, 0, 2);
            float along = a[d];
            float across = d == 0 ? std::max(a.y, a.z) : d == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
            float r = s.radius * across;
            float h = std::max(s.height * along, 2.0f * r);
            k.dims = {r, h, static_cast<float>(d)};
            break;
        }
        case ShapeKind::Mesh:
        case ShapeKind::Heightfield:
            k.dims = {scale.x, scale.y, scale.z};
            k.version = s.version;
            k.data = s.kind == ShapeKind::Mesh ? static_cast<const void*>(s.vertices) : s.terrain;
            break;
    }
    return k;
}

// Builds the Bullet shape for a key; nullptr when there is nothing to collide with (an empty mesh).
std::unique_ptr<btCollisionShape> BuildShape(ColliderProxy& cp, const ColliderShape& s, const ShapeKey& k) {
    cp.mesh.reset();
    switch (s.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(btVector3(k.dims[0], k.dims[1], k.dims[2]) * 0.5f);
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(k.dims[0]);
        case ShapeKind::Capsule: {
            float r = k.dims[0], cyl = std::max(k.dims[1] - 2.0f * r, 0.0f);
            int d = static_cast<int>(k.dims[2]);
            if (d == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeKind::Mesh: {
            if (!s.vertices || !s.triangles) return nullptr;
            const auto& v = *s.vertices;
            const auto& t = *s.triangles;
            cp.meshVerts.clear();
            cp.meshIndices.clear();
            for (const Vector3& p : v) cp.meshVerts.insert(cp.meshVerts.end(), {p.x, p.y, p.z});
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                int a = t[i], b = t[i + 1], c = t[i + 2];
                int n = static_cast<int>(v.size());
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // bad index: skip it
                cp.meshIndices.insert(cp.meshIndices.end(), {a, b, c});
            }
            if (cp.meshIndices.empty()) return nullptr;
            cp.mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(cp.meshIndices.size() / 3), cp.meshIndices.data(), 3 * sizeof(int),
                static_cast<int>(v.size()), cp.meshVerts.data(), 3 * sizeof(btScalar));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(cp.mesh.get(), true);
            shape->setLocalScaling(btVector3(k.dims[0], k.dims[1], k.dims[2]));
            return shape;
        }
        case ShapeKind::Heightfield: {
            const Terrain* t = s.terrain;
            if (!t || t->resolutionX() < 2 || t->resolutionZ() < 2) return nullptr;
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                t->resolutionX(), t->resolutionZ(), t->heights().data(), t->minHeight(),
                std::max(t->maxHeight(), t->minHeight() + 1e-3f), 1, false);
            float sx = t->sizeX / static_cast<float>(t->resolutionX() - 1);
            float sz = t->sizeZ / static_cast<float>(t->resolutionZ() - 1);
            shape->setLocalScaling(btVector3(sx * k.dims[0], k.dims[1], sz * k.dims[2]));
            shape->buildAccelerator();
            return shape;
        }
    }
    return nullptr;
}

// Broadphase pairing: at least one side must move under the solver, or be a trigger meeting a body.
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const PhysicsWorld::Impl& w) : w_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return w_.PairCollides(static_cast<const btCollisionObject*>(p0->m_clientObject),
                               static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld::Impl& w_;
};

}  // namespace

// --- the system --------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(Engine&, float dt) {
    impl_->queriesHitTriggers = queriesHitTriggers;
    impl_->Step(dt);
}

static bool UseTriggers(const PhysicsWorld& w, QueryTriggers q) {
    return q == QueryTriggers::UseGlobal ? w.queriesHitTriggers : q == QueryTriggers::Collide;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
    return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, UseTriggers(*this, triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    impl_->RaycastAll(origin, direction, maxDistance, layerMask, UseTriggers(*this, triggers), out);
    return out;
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(Vector3 g) { impl_->world.setGravity(ToBt(g)); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        if (ignore) impl_->ignoreLayers[x] |= 1u << y;
        else impl_->ignoreLayers[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Existing pairs of those layers are dropped at once.
    struct Cleaner final : btOverlapCallback {
        const Impl* w;
        bool processOverlap(btBroadphasePair& p) override {  // true removes the pair
            return !w->PairCollides(static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject));
        }
    } cleaner;
    cleaner.w = impl_.get();
    impl_->world.getPairCache()->processAllOverlappingPairs(&cleaner, impl_->world.getDispatcher());
    impl_->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->ignoreLayers[a] >> b) & 1u;
}

PhysicsWorld* Physics(Engine& engine) { return engine.system<PhysicsWorld>(); }
PhysicsWorld* Physics(const Component& c) { return c.gameObject() ? Physics(c.engine()) : nullptr; }

bool Raycast(const Component& from, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
             int layerMask) {
    PhysicsWorld* w = Physics(from);
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> RaycastAll(const Component& from, Vector3 origin, Vector3 direction, float maxDistance,
                                   int layerMask) {
    PhysicsWorld* w = Physics(from);
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

// --- the world -------------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    world.setGravity(btVector3(0, -9.81f, 0));
    filter = std::make_unique<OverlapFilter>(*this);
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& cp : colliders) {
        if (cp->object) world.removeCollisionObject(cp->object.get());
        cp->collider->proxy_ = nullptr;
    }
    for (auto& bp : bodies) {
        if (bp->inWorld) world.removeRigidBody(bp->body.get());
        bp->rb->proxy_ = nullptr;
    }
    for (auto& m : motors) m->motor->proxy_ = nullptr;
}

bool PhysicsWorld::Impl::PairCollides(const btCollisionObject* a, const btCollisionObject* b) const {
    // Each side: its collider (standalone) or body, whether it is moved by the solver, and its layer bits.
    struct Side {
        bool dynamic = false, trigger = false, hasBody = false;
        uint32_t layers = 0;
        const BodyProxy* body = nullptr;
    };
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kProxyBody) {
            auto* bp = static_cast<const BodyProxy*>(o->getUserPointer());
            s.dynamic = !bp->kinematic;
            s.hasBody = true;
            s.body = bp;
            for (auto* c : bp->children) s.layers |= 1u << c->layer;
        } else if (o->getUserIndex() == kProxyCollider) {
            auto* cp = static_cast<const ColliderProxy*>(o->getUserPointer());
            s.trigger = cp->trigger;
            s.hasBody = cp->infoBody != nullptr;
            s.body = cp->infoBody ? cp->infoBody->proxy_ : nullptr;
            s.layers = 1u << cp->layer;
        }
        return s;
    };
    Side sa = side(a), sb = side(b);
    if (sa.body && sa.body == sb.body) return false;  // parts of one body never meet
    bool meet = sa.dynamic || sb.dynamic || ((sa.trigger || sb.trigger) && (sa.hasBody || sb.hasBody));
    if (!meet) return false;
    // Layers that ignore each other: every layer of one side against every layer of the other.
    if (!sa.layers || !sb.layers) return true;
    for (int l = 0; l < 32; ++l)
        if (((sa.layers >> l) & 1u) && (ignoreLayers[l] & sb.layers) != sb.layers) return true;
    return false;
}

void PhysicsWorld::Impl::AddCollider(Collider* c) {
    if (c->proxy_) return;
    auto cp = std::make_unique<ColliderProxy>();
    cp->collider = c;
    cp->transform = c->transform();
    cp->slot = colliders.size();
    c->proxy_ = cp.get();
    Attach(*cp);
    colliders.push_back(std::move(cp));
    structureDirty = true;  // bodies and layers are checked again at the next query or step
    syncedEpoch = 0;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
    ColliderProxy* cp = c->proxy_;
    if (!cp) return;
    Detach(*cp);
    c->proxy_ = nullptr;
    size_t slot = cp->slot;
    if (slot != colliders.size() - 1) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    structureDirty = true;
    // Pairs with this collider end with it; a new one of the same pair raises a fresh enter.
    std::erase_if(touching, [&](const auto& p) {
        uint64_t id = (static_cast<uint64_t>(c->handleIndex()) << 32) | c->handleGeneration();
        return p.first == id || p.second == id;
    });
}

void PhysicsWorld::Impl::RefreshCollider(Collider* c) {
    if (!c->proxy_) return;
    Detach(*c->proxy_);
    Attach(*c->proxy_);
    for (auto& bp : bodies)
        if (bp->shapeDirty) RebuildBody(*bp);
    syncedEpoch = 0;
}

void PhysicsWorld::Impl::AddBody(RigidBody* rb) {
    if (rb->proxy_) return;
    auto bp = std::make_unique<BodyProxy>();
    bp->rb = rb;
    bp->transform = rb->transform();
    bp->slot = bodies.size();
    bp->depth = DepthOf(rb->transform());
    bp->kinematic = rb->isKinematic;
    bp->mass = rb->mass;
    btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic ? 0.0f : std::max(rb->mass, 1e-4f), nullptr,
                                                  &bp->empty);
    bp->body = std::make_unique<btRigidBody>(info);
    bp->body->setUserIndex(kProxyBody);
    bp->body->setUserPointer(bp.get());
    bp->pos = rb->transform()->position();
    bp->rot = rb->transform()->rotation();
    bp->body->setWorldTransform(ToBt(bp->pos, bp->rot));
    bp->body->setLinearVelocity(ToBt(rb->velocity_));
    bp->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    rb->proxy_ = bp.get();
    bodies.push_back(std::move(bp));
    // Colliders below may now belong to it.
    structureDirty = true;
    Reconcile(Check::Structure);
}

void PhysicsWorld::Impl::RemoveBody(RigidBody* rb) {
    BodyProxy* bp = rb->proxy_;
    if (!bp) return;
    rb->velocity_ = FromBt(bp->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(bp->body->getAngularVelocity());
    for (ColliderProxy* cp : bp->children) {
        cp->owner = nullptr;
        cp->childIndex = -1;
        cp->attached = false;
    }
    bp->children.clear();
    for (auto& cp : colliders)
        if (cp->infoBody == rb) cp->attached = false;
    if (bp->inWorld) world.removeRigidBody(bp->body.get());
    rb->proxy_ = nullptr;
    size_t slot = bp->slot;
    if (slot != bodies.size() - 1) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    structureDirty = true;  // its colliders find their new place at the next query or step
}

void PhysicsWorld::Impl::AddMotor(CharacterMotor* m) {
    if (m->proxy_) return;
    auto mp = std::make_unique<MotorProxy>();
    mp->motor = m;
    mp->slot = motors.size();
    m->proxy_ = mp.get();
    motors.push_back(std::move(mp));
}

void PhysicsWorld::Impl::RemoveMotor(CharacterMotor* m) {
    MotorProxy* mp = m->proxy_;
    if (!mp) return;
    m->proxy_ = nullptr;
    size_t slot = mp->slot;
    if (slot != motors.size() - 1) {
        motors[slot] = std::move(motors.back());
        motors[slot]->slot = slot;
    }
    motors.pop_back();
}

void PhysicsWorld::Impl::Attach(ColliderProxy& cp) {
    Collider* c = cp.collider;
    Transform* t = cp.transform;
    ColliderShape s = c->shape();
    cp.scale = t->lossyScale();
    cp.key = KeyOf(s, cp.scale);
    cp.layer = c->gameObject()->layer();
    cp.trigger = c->isTrigger;
    cp.infoBody = RegisteredBodyOf(*c);
    cp.offset = Vector3::Scale(cp.scale, s.center);
    cp.synced = 0;
    cp.shape = BuildShape(cp, s, cp.key);
    cp.built = cp.key;
    cp.attached = true;
    if (!cp.shape) return;  // nothing to meet; kept so a later change can build it
    cp.shape->setUserPointer(&cp);
    Vector3 wp = t->position() + t->rotation() * cp.offset;
    Quaternion wr = t->rotation();
    bool compoundable = !cp.trigger && (s.kind == ShapeKind::Box || s.kind == ShapeKind::Sphere ||
                                        s.kind == ShapeKind::Capsule);
    if (compoundable && cp.infoBody) {
        BodyProxy* bp = cp.infoBody->proxy_;
        Quaternion inv = Quaternion::Inverse(bp->rot);
        cp.pos = inv * (wp - bp->pos);
        cp.rot = inv * wr;
        cp.owner = bp;
        cp.childIndex = bp->compound.getNumChildShapes();
        bp->compound.addChildShape(ToBt(cp.pos, cp.rot), cp.shape.get());
        bp->children.push_back(&cp);
        bp->shapeDirty = true;
        structureDirty = true;
        return;
    }
    cp.object = std::make_unique<btCollisionObject>();
    cp.object->setCollisionShape(cp.shape.get());
    cp.object->setUserIndex(kProxyCollider);
    cp.object->setUserPointer(&cp);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (cp.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    cp.object->setCollisionFlags(flags);
    cp.pos = wp;
    cp.rot = wr;
    cp.object->setWorldTransform(ToBt(wp, wr));
    world.addCollisionObject(cp.object.get(), -1, -1);
    // Its bounds are ours to keep: the syncs and resizes update them when it moves. Bullet's step updates
    // every awake object's bounds, which would redo each moved one and every still one (trees, ground)
    // each step, and keep the still ones out of its broadphase's tree of fixed objects. Asleep it still
    // meets bodies, which never sleep (Bullet skips only pairs of two sleepers).
    cp.object->setActivationState(ISLAND_SLEEPING);
}

bool PhysicsWorld::Impl::Resize(ColliderProxy& cp, const ShapeKey& key, Vector3 offset) {
    // A standalone box or sphere that only changed size (an animated joint's scale) is scaled where it is:
    // taking it out of the world and back would drop its pairs, which costs more the more objects there are.
    const ShapeKind kind = cp.built.kind;
    if (!cp.object || cp.owner || !cp.shape || key.kind != kind || key.version != cp.built.version ||
        key.data != cp.built.data || (kind != ShapeKind::Box && kind != ShapeKind::Sphere))
        return false;
    const int axes = kind == ShapeKind::Box ? 3 : 1;
    btVector3 ratio(1, 1, 1);
    for (int i = 0; i < axes; ++i) {
        if (cp.built.dims[static_cast<size_t>(i)] <= 0.0f) return false;
        ratio[i] = key.dims[static_cast<size_t>(i)] / cp.built.dims[static_cast<size_t>(i)];
    }
    if (kind == ShapeKind::Sphere) ratio = btVector3(ratio[0], ratio[0], ratio[0]);
    cp.shape->setLocalScaling(ratio);
    cp.key = key;
    cp.offset = offset;
    cp.synced = 0;  // the centre may sit elsewhere now: the next sync places it
    world.updateSingleAabb(cp.object.get());
    return true;
}

void PhysicsWorld::Impl::Detach(ColliderProxy& cp) {
    if (BodyProxy* bp = cp.owner) {
        int i = cp.childIndex;
        bp->compound.removeChildShapeByIndex(i);  // moves the last child into i
        bp->children[static_cast<size_t>(i)] = bp->children.back();
        bp->children[static_cast<size_t>(i)]->childIndex = i;
        bp->children.pop_back();
        bp->shapeDirty = true;
        structureDirty = true;
    }
    if (cp.object) {
        world.removeCollisionObject(cp.object.get());
        cp.object.reset();
    }
    cp.owner = nullptr;
    cp.childIndex = -1;
    cp.shape.reset();
    cp.mesh.reset();
    cp.attached = false;
}

void PhysicsWorld::Impl::RebuildBody(BodyProxy& bp) {
    RigidBody* rb = bp.rb;
    btRigidBody* body = bp.body.get();
    if (bp.inWorld) world.removeRigidBody(body);
    bp.kinematic = rb->isKinematic;
    bp.mass = rb->mass;
    btCollisionShape* shape = bp.children.empty() ? static_cast<btCollisionShape*>(&bp.empty) : &bp.compound;
    if (!bp.children.empty()) bp.compound.recalculateLocalAabb();
    body->setCollisionShape(shape);
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (bp.kinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body->setCollisionFlags(flags);
        float m = std::max(rb->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!bp.children.empty()) shape->calculateLocalInertia(m, inertia);
        body->setMassProps(m, inertia);
    }
    body->updateInertiaTensor();
    world.addRigidBody(body, -1, -1);
    body->setActivationState(DISABLE_DEACTIVATION);
    bp.inWorld = true;
    bp.shapeDirty = false;
}

void PhysicsWorld::Impl::Reconcile(Check check, bool syncPoses) {
    if (!structureDirty && check == Check::Structure) {
        if (syncPoses) SyncMovedPoses();
        return;
    }
    // Owners (a walk up the parents) only change with the tree, scales with the tree or a scale (animated
    // joints scale every frame without touching the tree), layers when some object's layer changed; sizes
    // and flags are read each time.
    uint64_t tree = Transform::HierarchyEpoch(), scaled = Transform::ScaleEpoch(), layered = GameObject::LayerEpoch();
    Pass pass;
    pass.layers = structureDirty || (check == Check::Everything && layersEpoch != layered);
    pass.owners = structureDirty || (check == Check::Everything && ownersEpoch != tree);
    pass.shapes = check != Check::Structure;
    pass.scales = pass.shapes && (scalesEpoch != tree || scaleChangesEpoch != scaled);
    if (pass.owners || pass.scales) ++linkPasses;
    if (pass.owners) ++ownerWalks;
    for (auto& bp : bodies)
        if (bp->rb->isKinematic != bp->kinematic || bp->rb->mass != bp->mass) bp->shapeDirty = true;
    // With the poses: one pass over the colliders, each one's fields, scale and pose read together while its
    // objects are in the cache (at 1,000 animals a second pass went out to memory again). Bodies first, so
    // their parts are placed against where the body is now; the solver flag is the one the rebuild below sets.
    const uint64_t now = Transform::WorldEpoch();
    // No transform changed since the last pose pass (a query's pass earlier in this physics step): only
    // what this pass builds or resizes needs placing (its `synced` is 0), and the walks up every collider's
    // parents for its stamp are left out.
    const bool moved = syncedEpoch != now;
    if (syncPoses && moved)
        for (size_t i = 0; i < bodies.size(); ++i) {
            PrefetchBody(i);
            SyncBody(*bodies[i], now, bodies[i]->rb->isKinematic);
        }
    for (size_t i = 0; i < colliders.size(); ++i) {
        PrefetchCollider(i);
        ColliderProxy& cp = *colliders[i];
        ReconcileCollider(cp, pass);
        if (syncPoses && (moved || cp.synced == 0)) SyncCollider(cp, now);
    }
    for (auto& bp : bodies)
        if (bp->shapeDirty) RebuildBody(*bp);
    if (pass.owners) ownersEpoch = tree;
    if (pass.layers) layersEpoch = layered;
    if (pass.scales) {
        scalesEpoch = tree;
        scaleChangesEpoch = scaled;
    }
    structureDirty = false;
    syncedEpoch = syncPoses ? now : 0;
}

void PhysicsWorld::Impl::ReconcileCollider(ColliderProxy& cp, const Pass& pass) {
    Collider* c = cp.collider;
    bool redo = !cp.attached || cp.trigger != c->isTrigger || (pass.layers && cp.layer != c->gameObject()->layer()) ||
                (pass.owners && cp.infoBody != RegisteredBodyOf(*c));
    if (!redo && pass.shapes) {
        if (pass.scales) cp.scale = cp.transform->lossyScale();
        ColliderShape s = c->shape();
        ShapeKey key = KeyOf(s, cp.scale);
        Vector3 offset = Vector3::Scale(cp.scale, s.center);
        redo = !(key == cp.key) || !Same(offset, cp.offset);
        if (redo && Resize(cp, key, offset)) return;
    }
    if (redo) {
        Detach(cp);
        Attach(cp);
    }
}

void PhysicsWorld::Impl::SyncPoses() {
    bool moved = syncedEpoch != Transform::WorldEpoch();
    if (!moved && !structureDirty) return;
    // When something moved, scales may have changed with it, and new components may carry their sizes now.
    Reconcile(moved ? Check::Shapes : Check::Structure, true);
}

void PhysicsWorld::Impl::SyncMovedPoses() {
    // Only transforms changed (themselves or a parent) since their last check can have moved.
    uint64_t now = Transform::WorldEpoch();
    for (size_t i = 0; i < bodies.size(); ++i) {
        PrefetchBody(i);
        SyncBody(*bodies[i], now, bodies[i]->kinematic);
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        PrefetchCollider(i);
        SyncCollider(*colliders[i], now);
    }
    syncedEpoch = now;
}

// The walks over every collider and body: each proxy is asked for a few ahead, and once it is in, its
// component and transform (each its own heap block, out in memory at 1,000 animals).
namespace {
constexpr size_t kProxyHead = offsetof(ColliderProxy, shape);  // what a step reads of a proxy
constexpr size_t kColliderHead = 128;                            // a collider's flags and sizes
}  // namespace

void PhysicsWorld::Impl::PrefetchCollider(size_t i) const {
    if (i + kPrefetchAhead < colliders.size()) PrefetchBlock(colliders[i + kPrefetchAhead].get(), kProxyHead);
    if (i + kPrefetchAhead / 2 < colliders.size()) {
        const ColliderProxy& near = *colliders[i + kPrefetchAhead / 2];
        PrefetchBlock(near.collider, kColliderHead);
        near.transform->PrefetchPose();
    }
}

void PhysicsWorld::Impl::PrefetchBody(size_t i) const {
    if (i + kPrefetchAhead < bodies.size()) Prefetch(bodies[i + kPrefetchAhead].get());
    if (i + kPrefetchAhead / 2 < bodies.size()) {
        const BodyProxy& near = *bodies[i + kPrefetchAhead / 2];
        Prefetch(near.rb);
        near.transform->PrefetchPose();
    }
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& bp, uint64_t now, bool kinematic) {
    Transform* t = bp.transform;
    if (t->WorldStamp() <= bp.synced) return;
    bp.synced = now;
    Vector3 p = t->position();
    Quaternion r = t->rotation();
    if (Same(p, bp.pos) && Same(r, bp.rot)) return;
    bp.pos = p;
    bp.rot = r;
    bp.body->setWorldTransform(ToBt(p, r));
    if (!kinematic) bp.body->setInterpolationWorldTransform(bp.body->getWorldTransform());
    if (bp.inWorld) world.updateSingleAabb(bp.body.get());
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& cp, uint64_t now) {
    if (!cp.shape) return;
    Transform* t = cp.transform;
    if (t->WorldStamp() <= cp.synced) return;
    cp.synced = now;
    Quaternion wr = t->rotation();
    Vector3 wp = t->position() + wr * cp.offset;
    if (BodyProxy* bp = cp.owner) {
        Quaternion inv = Quaternion::Inverse(bp->rot);
        Vector3 lp = inv * (wp - bp->pos);
        Quaternion lr = inv * wr;
        if (Same(lp, cp.pos) && Same(lr, cp.rot)) return;
        cp.pos = lp;
        cp.rot = lr;
        bp->compound.updateChildTransform(cp.childIndex, ToBt(lp, lr), true);
        if (bp->inWorld) world.updateSingleAabb(bp->body.get());
    } else if (cp.object) {
        if (Same(wp, cp.pos) && Same(wr, cp.rot)) return;
        cp.pos = wp;
        cp.rot = wr;
        cp.object->setWorldTransform(ToBt(wp, wr));
        world.updateSingleAabb(cp.object.get());
    }
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyProxy& bp, float dt) {
    RigidBody* rb = bp.rb;
    btRigidBody* b = bp.body.get();
    bp.stepStart = bp.pos;
    if (bp.kinematic) {
        // Bullet takes a kinematic body's speed from its move since the last step (pushing what it meets).
        if (dt > 0.0f) {
            btVector3 lin, ang;
            btTransformUtil::calculateVelocity(bp.body->getInterpolationWorldTransform(), bp.body->getWorldTransform(),
                                               dt, lin, ang);
            bp.stepVelocity = FromBt(lin);
        }
        return;
    }
    bp.stepVelocity = FromBt(bp.body->getLinearVelocity());
    // drag d shrinks velocity by 1 / (1 + d dt) per step; Bullet's damping c scales by (1 - c)^dt.
    auto damping = [dt](float d) {
        if (d <= 0.0f || dt <= 0.0f) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + d * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    b->setDamping(damping(rb->drag), damping(rb->angularDrag));
    if (rb->useGravity) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(world.getGravity());
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    int c = rb->constraints;
    btVector3 lin((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1);
    btVector3 ang((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1);
    b->setLinearFactor(lin);
    b->setAngularFactor(ang);
    b->setLinearVelocity(b->getLinearVelocity() * lin);
    b->setAngularVelocity(b->getAngularVelocity() * ang);
    // Forces gathered since the last step (applyCentralForce scales by the linear factor itself).
    if (rb->pendingForce_.sqrMagnitude() > 0) b->applyCentralForce(ToBt(rb->pendingForce_));
    if (rb->pendingTorque_.sqrMagnitude() > 0) b->applyTorque(ToBt(rb->pendingTorque_));
    if (rb->pendingAngularAcceleration_.sqrMagnitude() > 0)
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(rb->pendingAngularAcceleration_ * dt) * ang);
    rb->pendingForce_ = {};
    rb->pendingTorque_ = {};
    rb->pendingAngularAcceleration_ = {};
}

void PhysicsWorld::Impl::WriteBackBodies() {
    std::vector<BodyProxy*> order;
    for (auto& bp : bodies)
        if (bp->inWorld && !bp->kinematic) order.push_back(bp.get());
    // Parents first: moving a parent moves its children's transforms.
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (BodyProxy* bp : order) {
        btTransform& wt = bp->body->getWorldTransform();
        Vector3 p = FromBt(wt.getOrigin());
        int c = bp->rb->constraints;
        // A frozen axis holds exactly, whatever the solver's rounding did.
        if (c & FreezePositionX) p.x = bp->stepStart.x;
        if (c & FreezePositionY) p.y = bp->stepStart.y;
        if (c & FreezePositionZ) p.z = bp->stepStart.z;
        wt.setOrigin(ToBt(p));
        Quaternion r = FromBt(wt.getRotation());
        Transform* t = bp->rb->transform();
        t->SetPositionAndRotation(p, r);
        bp->pos = t->position();
        bp->rot = t->rotation();
        bp->rb->velocity_ = FromBt(bp->body->getLinearVelocity());
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    Reconcile(Check::Everything, true);
    for (auto& bp : bodies)
        if (bp->inWorld) ApplyBodySettings(*bp, dt);
    if (dt > 0.0f) world.stepSimulation(dt, 0, dt);
    WriteBackBodies();
    RaiseContacts();
}

}  // namespace tg
