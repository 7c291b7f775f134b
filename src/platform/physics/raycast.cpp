// Ray casts through Bullet's broadphase, resolved to our colliders (a compound body's hit names its child).
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"

namespace tg {
namespace {

// Our filter on top of Bullet's group test: a compound's group is the union of its children's layers, so the
// child struck must be tested again; triggers may be left out.
struct Filter {
    const PhysicsWorld::Impl* w;
    int mask;
    bool triggers;
    ColliderProxy* Accept(const btCollisionWorld::LocalRayResult& r) const {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderProxy* cp = w->ResolveCollider(r.m_collisionObject, child);
        // The live layer: a layer changed since the last step counts at once.
        if (!cp || !LayerInMask(cp->collider->gameObject()->layer(), mask)) return nullptr;
        if (cp->trigger && !triggers) return nullptr;
        return cp;
    }
};

struct ClosestCallback final : btCollisionWorld::RayResultCallback {
    Filter f;
    ColliderProxy* best = nullptr;
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* cp = f.Accept(r);
        if (!cp || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = cp;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

struct AllCallback final : btCollisionWorld::RayResultCallback {
    Filter f;
    struct Hit {
        ColliderProxy* cp;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* cp = f.Accept(r);
        if (!cp) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A mesh or heightfield reports each triangle it crosses: keep the collider's nearest.
        for (Hit& h : hits)
            if (h.cp == cp) {
                if (r.m_hitFraction < h.fraction) h = {cp, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
        hits.push_back({cp, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
};

}  // namespace

ColliderProxy* PhysicsWorld::Impl::ResolveCollider(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kProxyCollider) return static_cast<ColliderProxy*>(obj->getUserPointer());
    if (obj->getUserIndex() == kProxyBody) {
        auto* bp = static_cast<BodyProxy*>(obj->getUserPointer());
        if (bp->children.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(bp->children.size())) childIndex = 0;
        return bp->children[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

RaycastHit PhysicsWorld::Impl::MakeHit(ColliderProxy* cp, Vector3 point, Vector3 normal, float distance) const {
    RaycastHit h;
    h.point = point;
    h.normal = normal.normalized();
    h.distance = distance;
    h.collider = cp->collider;
    h.rigidbody = cp->infoBody;
    h.transform = cp->infoBody ? cp->infoBody->transform() : cp->collider->transform();
    return h;
}

// Rays reach this little past their end, so a face lying exactly at the end counts as struck: a bullet
// testing one ray per step would otherwise miss a face that sits on a step boundary, since the next ray
// starts on the face and Bullet does not report a ray that starts touching it.
constexpr float kEndSlack = 1e-4f;

// A ray's length: maxDistance, cut to what can reach the farthest thing in the world (Bullet needs an end).
float PhysicsWorld::Impl::ReachFrom(Vector3 origin, float maxDistance) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return 0.0f;  // nothing in the world
    Vector3 c = FromBt((lo + hi) * 0.5f);
    float reach = Vector3::Distance(origin, c) + FromBt(hi - lo).magnitude() * 0.5f + 1.0f;
    return std::min(maxDistance, reach);
}

bool PhysicsWorld::Impl::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int mask,
                                 bool triggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    SyncPoses();
    float length = ReachFrom(origin, maxDistance);
    if (length <= 0.0f) return false;
    const float reach = length + kEndSlack;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestCallback cb;
    cb.f = {this, mask, triggers};
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    world.rayTest(from, to, cb);
    if (!cb.best) return false;
    float d = std::min(cb.m_closestHitFraction * reach, length);
    hit = MakeHit(cb.best, origin + dir * d, FromBt(cb.normal), d);
    return true;
}

void PhysicsWorld::Impl::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool triggers,
                                    std::vector<RaycastHit>& out) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    SyncPoses();
    float length = ReachFrom(origin, maxDistance);
    if (length <= 0.0f) return;
    AllCallback cb;
    cb.f = {this, mask, triggers};
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    const float reach = length + kEndSlack;
    world.rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
    out.reserve(out.size() + cb.hits.size());
    for (auto& h : cb.hits) {
        float d = std::min(h.fraction * reach, length);
        out.push_back(MakeHit(h.cp, origin + dir * d, FromBt(h.normal), d));
    }
}

}  // namespace tg
