// Contact calls: after each step, pairs that started touching call OnCollisionEnter (or OnTriggerEnter when
// either side is a trigger) on the behaviours of both objects.
#include <algorithm>
#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world_impl.h"

namespace tg {
namespace {

// Points farther apart than this are Bullet's look-ahead, not touching.
constexpr float kTouchSlop = 0.01f;

// Handle index in the high 32 bits, generation in the low: index 3, generation 2 gives
// 0x300000002. RemoveCollider packs ids the same way to purge `touching`, so change both together.
uint64_t IdOf(const Collider* c) {
    return (static_cast<uint64_t>(c->handleIndex()) << 32) | c->handleGeneration();
}

struct RawPoint {
    Vector3 pointA, pointB, normalOnB;
    float distance;
};

// Holds Refs because a callback for one pair may destroy a collider of a later one.
struct PairEvent {
    Ref<Collider> a, b;
    std::vector<RawPoint> points;  // normal points from b towards a
};

// Velocity going into the step: after it the solver has already taken the impact out.
Vector3 VelocityOf(const Collider* c) {
    // stepVelocity is recorded by ApplyBodySettings before the solver runs. A collider without a
    // body in the world counts as still.
    if (RigidBody* rb = c->attachedRigidbody(); rb && rb->proxy_) return rb->proxy_->stepVelocity;
    return {};
}

// The objects that hear about a collider's contacts: its own and its body's, if that is another object.
std::vector<GameObject*> Listeners(Collider* c) {
    std::vector<GameObject*> out{c->gameObject()};
    if (RigidBody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        out.push_back(rb->gameObject());
    return out;
}

// Gathers the targets before calling any, since a callback may change the component list being
// walked. Each is checked again just before its call, as an earlier one may have destroyed or
// disabled it.
template <class F>
void CallBehaviours(GameObject* obj, const char* what, F&& call) {
    if (!obj || !obj->activeInHierarchy()) return;
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : obj->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& r : targets) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        // A std::exception from one behaviour is logged and the others still get their call.
        try {
            call(*b);
        } catch (const std::exception& e) {
            Log(b->typeName() + " on '" + b->name() + "' failed in " + what + ": " + e.what());
        }
    }
}

// With a body, transform and gameObject are the body's, not the collider's. A body falling at (0,
// -5, 0) onto static ground sees relativeVelocity (0, -5, 0); the ground's side sees (0, 5, 0).
Collision MakeCollision(Collider* self, Collider* other, const std::vector<RawPoint>& pts, bool selfIsA) {
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
    col.gameObject = col.transform->gameObject();
    col.relativeVelocity = VelocityOf(self) - VelocityOf(other);
    for (const RawPoint& p : pts) {
        ContactPoint cp;
        cp.point = (p.pointA + p.pointB) * 0.5f;
        // Stored normals point from b towards a, so side b needs them reversed.
        cp.normal = selfIsA ? p.normalOnB : -p.normalOnB;
        cp.separation = p.distance;
        cp.thisCollider = self;
        cp.otherCollider = other;
        col.contacts.push_back(cp);
    }
    return col;
}

}  // namespace

// Runs after WriteBackBodies, so callbacks see the transforms of this step. It groups contact
// points by collider pair, compares the pairs with those of the last step, then calls the
// behaviours for new ones only. A pair touching in steps 1 and 2, apart in 3 and touching in 4
// raises enter in 1 and 4.
void PhysicsWorld::Impl::RaiseContacts() {
    std::map<std::pair<uint64_t, uint64_t>, PairEvent> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // A pair with only points beyond the slop counts as apart, so closing the gap later
            // raises an enter.
            if (pt.getDistance() > kTouchSlop) continue;
            ColliderProxy* pa = ResolveCollider(m->getBody0(), pt.m_index0);
            ColliderProxy* pb = ResolveCollider(m->getBody1(), pt.m_index1);
            if (!pa || !pb || pa == pb) continue;
            Collider* a = pa->collider;
            Collider* b = pb->collider;
            RawPoint rp{FromBt(pt.getPositionWorldOnA()), FromBt(pt.getPositionWorldOnB()),
                        FromBt(pt.m_normalWorldOnB), pt.getDistance()};
            // The lower id goes first, whichever order Bullet reports, or one pair could appear
            // under two keys. Ids 9 and 4 become key (4, 9), with points swapped and normal (0, 1,
            // 0) turned to (0, -1, 0).
            if (IdOf(a) > IdOf(b)) {
                std::swap(a, b);
                rp = {rp.pointB, rp.pointA, -rp.normalOnB, rp.distance};
            }
            auto key = std::make_pair(IdOf(a), IdOf(b));
            PairEvent& ev = now[key];
            // A key seen for the first time has an empty event; later points of the pair, from any
            // manifold, join it.
            if (!ev.a) ev = {a, b, {}};
            ev.points.push_back(rp);
        }
    }
    std::vector<PairEvent> fresh;
    std::set<std::pair<uint64_t, uint64_t>> next;
    for (auto& [key, ev] : now) {
        next.insert(key);
        if (!touching.count(key)) fresh.push_back(std::move(ev));
    }
    // Stored before any callback: a collider disabled during one erases its pairs from this set,
    // and assigning later would bring them back.
    touching = std::move(next);

    for (PairEvent& ev : fresh) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (!a || !b) continue;
        // One trigger is enough to make both sides get OnTriggerEnter, with no contact details.
        if (a->isTrigger || b->isTrigger) {
            for (GameObject* o : Listeners(a))
                CallBehaviours(o, "OnTriggerEnter", [&](Behaviour& x) {
                    if (Collider* other = ev.b.get()) x.OnTriggerEnter(other);
                });
            for (GameObject* o : Listeners(b))
                CallBehaviours(o, "OnTriggerEnter", [&](Behaviour& x) {
                    if (Collider* other = ev.a.get()) x.OnTriggerEnter(other);
                });
            continue;
        }
        // Both sides are built before the first call, so what A's behaviours do cannot alter what
        // B's receive.
        Collision forA = MakeCollision(a, b, ev.points, true);
        Collision forB = MakeCollision(b, a, ev.points, false);
        for (GameObject* o : Listeners(a))
            CallBehaviours(o, "OnCollisionEnter", [&](Behaviour& x) {
                // forA holds plain pointers to the other side, so the call is skipped once an
                // earlier behaviour has destroyed that collider.
                if (ev.b) x.OnCollisionEnter(forA);
            });
        for (GameObject* o : Listeners(b))
            CallBehaviours(o, "OnCollisionEnter", [&](Behaviour& x) {
                if (ev.a) x.OnCollisionEnter(forB);
            });
    }
}

}  // namespace tg
