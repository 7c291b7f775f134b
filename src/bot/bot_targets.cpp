/*
 * Ranks an animal's hit-zone colliders by volume to choose the aim point and its tolerance, and
 * casts a ray to learn whose zone a shot would meet first. AimPoint and AimRadius both go through
 * LargestZone, so they describe the same collider. IsAlive is the one test of a living animal,
 * shared by the listing and the ray.
 */
#include "bot/bot_targets.h"

#include <algorithm>
#include <cmath>

#include "ballistics/as_bullet.h"
#include "ballistics/as_bullet_hiter.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace game::bot {
namespace {

// Volume of a collider as the world sees it, to tell the body from the head.
float Volume(const tg::Collider& c) {
    tg::ColliderShape s = c.shape();
    tg::Vector3 k = c.transform()->lossyScale();
    // Abs keeps a mirrored (negative) scale from giving a negative volume.
    float scale = tg::Mathf::Abs(k.x * k.y * k.z);
    switch (s.kind) {
        case tg::ShapeKind::Box: return s.size.x * s.size.y * s.size.z * scale;
        case tg::ShapeKind::Sphere: return 4.19f * s.radius * s.radius * s.radius * scale;
        // A capsule counts as a plain cylinder of that height; its rounded ends are ignored.
        case tg::ShapeKind::Capsule: return 3.14f * s.radius * s.radius * s.height * scale;
        default: return 0.0f;
    }
}

}  // namespace

bool IsAlive(const AnimalHealth* h) { return h && h->hp > 0 && h->gameObject()->activeInHierarchy(); }

std::vector<AnimalHealth*> LivingAnimals(tg::Engine& engine) {
    std::vector<AnimalHealth*> out = engine.FindObjectsOfType<AnimalHealth>();
    std::erase_if(out, [](AnimalHealth* h) { return !IsAlive(h); });
    return out;
}

namespace {
// The animal's largest enabled hit-zone collider (its body) and that collider's volume.
const tg::Collider* LargestZone(const AnimalHealth& animal, float& volume) {
    const tg::Collider* best = nullptr;
    // Starts below zero so that a collider of volume 0, such as a shape Volume does not handle,
    // can still be chosen.
    volume = -1.0f;
    for (AS_BulletHiter* zone : animal.gameObject()->GetComponentsInChildren<AS_BulletHiter>()) {
        for (tg::Collider* c : zone->gameObject()->GetComponents<tg::Collider>()) {
            if (!c->enabled) continue;
            float v = Volume(*c);
            if (v > volume) {
                volume = v;
                best = c;
            }
        }
    }
    return best;
}
}  // namespace

tg::Vector3 AimPoint(const AnimalHealth& animal) {
    float volume = 0.0f;
    const tg::Collider* best = LargestZone(animal, volume);
    if (!best) return animal.transform()->position();
    return best->transform()->TransformPoint(best->shape().center);
}

float AimRadius(const AnimalHealth& animal) {
    float volume = 0.0f;
    // The volume is treated as a cube and half its edge returned: 0.512 gives an edge of 0.8 and a
    // radius of 0.4.
    return LargestZone(animal, volume) ? 0.5f * std::cbrt(std::max(volume, 0.0f)) : 0.0f;
}

AnimalHealth* AnimalStruckAlong(tg::Engine& engine, tg::Vector3 origin, tg::Vector3 direction, float range) {
    tg::PhysicsWorld* world = tg::Physics(engine);
    if (!world) return nullptr;
    std::vector<tg::RaycastHit> hits = world->RaycastAll(origin, direction, range, AS_Bullet::ignoreWalkThru);
    // The walk below stops at the first hit that is not the player's, so the hits must run nearest
    // first.
    std::sort(hits.begin(), hits.end(), [](const tg::RaycastHit& a, const tg::RaycastHit& b) {
        return a.distance < b.distance;
    });
    for (const tg::RaycastHit& h : hits) {
        if (!h.collider) continue;
        tg::GameObject* struck = h.collider->gameObject();
        if (struck->CompareTag("Player")) continue;  // the bullet passes through the hunter's own colliders
        AS_BulletHiter* zone = struck->GetComponent<AS_BulletHiter>();
        if (!zone) return nullptr;  // scenery first
        tg::GameObject* root = zone->RootObject.get();
        if (!root) root = struck->transform()->root()->gameObject();
        AnimalHealth* health = root->GetComponent<AnimalHealth>();
        // A dead animal still in the scene stops the ray like scenery: nothing behind it is
        // reported.
        return IsAlive(health) ? health : nullptr;
    }
    return nullptr;
}

}  // namespace game::bot
