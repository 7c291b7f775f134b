/*
 * Decides whether a bullet's shot becomes a filmed one and, if so, swaps the bullet for a flying
 * camera rig. TryFilm runs its cheap gates first; FindKill then walks the predicted arc piece by
 * piece through FirstOnSegment and asks whether the first strike would kill. Only HandOver changes
 * the scene, so a false return before it leaves the bullet untouched.
 */
#include "ballistics/bullet_cam_spawner.h"

#include "ballistics/action_cam_bullet.h"
#include "ballistics/animal_health.h"
#include "ballistics/as_action_camera.h"
#include "ballistics/as_bullet.h"
#include "ballistics/as_bullet_hiter.h"
#include "ballistics/hit_zones.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/screen_takeover.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(BulletCamSpawner, "BulletCamSpawner");

namespace {

// The falling path is followed in steps of this length (a bullet's own prediction uses one unit).
constexpr float kPathStep = 2.0f;

// Has to agree with the damage that OnHit in hit_zones.cpp deals, or the predicted kill and the
// real one part ways: with Damage 40 a head counts 120 and another zone 40.
int DamageOf(const AS_BulletHiter& zone, const AS_Bullet& bullet) {
    return dynamic_cast<const Hit_Head*>(&zone) ? 3 * bullet.Damage : bullet.Damage;
}

}  // namespace

void BulletCamSpawner::fields(tg::Fields& f) {
    f("bulletCam", bulletCam);
    f("MinDistance", MinDistance);
    f("Chance", Chance);
    f("Speed", Speed);
}

bool BulletCamSpawner::Allowed() const {
    if (Settings().GetString(keys::BulletCam) == keys::False) return false;
    if (ScreenTakeover::AnyTaken() || Time().timeScale != 1.0f) return false;
    if (const AS_ActionCamera* director = FindObjectOfType<AS_ActionCamera>(); director && director->busy())
        return false;
    return FindObjectOfType<ActionCamBullet>() == nullptr;
}

// The nearest collider the bullet would strike between two points (the bullet's own filters).
bool BulletCamSpawner::FirstOnSegment(const AS_Bullet& bullet, tg::Vector3 from, tg::Vector3 to,
                                      tg::RaycastHit& hit) const {
    const tg::Vector3 way = to - from;
    const float length = way.magnitude();
    if (length <= 0.0f) return false;
    bool found = false;
    for (const tg::RaycastHit& h : tg::RaycastAll(*this, from, way, length, AS_Bullet::ignoreWalkThru)) {
        if (!h.collider) continue;
        const std::string& tag = h.collider->tag();
        if (!bullet.tagCheck(tag) || tag == bullet.gameObject()->tag()) continue;
        // The hits are not taken to be sorted, so the smallest distance wins and a tie keeps the
        // earlier one. The found test comes first because hit holds no strike of this segment
        // until then.
        if (found && h.distance >= hit.distance) continue;
        hit = h;
        found = true;
    }
    return found;
}

bool BulletCamSpawner::FindKill(const AS_Bullet& bullet, tg::RaycastHit& hit, AS_BulletHiter*& zone) const {
    const tg::Vector3 start = bullet.transform()->position();
    const tg::Vector3 velocity = bullet.transform()->forward() * bullet.ForceShoot;
    const tg::RigidBody* rb = bullet.GetComponent<tg::RigidBody>();
    const tg::PhysicsWorld* world = tg::Physics(*this);
    const tg::Vector3 g = rb && rb->useGravity && world ? world->gravity() : tg::Vector3();
    // Guards the division below: without a forward speed there is no step time and no path.
    if (bullet.ForceShoot <= 0.0f) return false;
    const float dt = kPathStep / bullet.ForceShoot;
    // The cast drops the remainder, so a DetectorLength of 101 gives 50 steps and the search ends
    // 100 units out; below 2 there are no steps and no kill.
    const int steps = static_cast<int>(bullet.DetectorLength / kPathStep);
    tg::Vector3 at = start;
    bool struck = false;
    for (int i = 1; i <= steps && !struck; ++i) {
        const float t = dt * static_cast<float>(i);
        // Each point is worked out afresh from the start, so rounding does not pile up, and each
        // segment begins where the last one ended, leaving no gap in the path. With zero gravity
        // the points lie on a straight line.
        const tg::Vector3 next = start + velocity * t + g * (0.5f * t * t);
        struck = FirstOnSegment(bullet, at, next, hit);
        at = next;
    }
    if (!struck) return false;
    // FirstOnSegment measures from the start of its segment, while TryFilm needs the distance from
    // the bullet. On a straight path a strike 1.5 units into the 31st segment becomes 61.5.
    hit.distance = tg::Vector3::Distance(start, hit.point);
    zone = hit.collider->gameObject()->GetComponent<AS_BulletHiter>();
    // The search has already stopped at the first strike, so anything in front of an animal that
    // is not an enemy zone rules the shot out.
    if (!zone || !hit.collider->gameObject()->CompareTag("Enemy") || !zone->RootObject) return false;
    const AnimalHealth* health = zone->RootObject->GetComponent<AnimalHealth>();
    // An animal already at 0 hp is refused. With 100 hp and Damage 40, a head hit leaves -20 and
    // qualifies, while a body hit leaves 60 and does not.
    return health && health->hp > 0 && health->hp - DamageOf(*zone, bullet) <= 0;
}

bool BulletCamSpawner::TryFilm(AS_Bullet& bullet) {
    if (!enabled || !bulletCam || !Allowed()) return false;
    tg::RaycastHit hit;
    AS_BulletHiter* zone = nullptr;
    if (!FindKill(bullet, hit, zone)) return false;
    // Nearer than the first strike ray the bullet would have struck it at once: nothing to film.
    if (hit.distance < MinDistance || hit.distance <= bullet.FirstRaylength) return false;
    // Drawn last, so random numbers are used up only by body kills that passed the other tests.
    // With Chance 0.35 a draw of 0.2 films the shot and 0.5 does not.
    if (!dynamic_cast<Hit_Head*>(zone) && Rand().value() >= Chance) return false;
    return HandOver(bullet, hit, *zone);
}

bool BulletCamSpawner::HandOver(AS_Bullet& bullet, const tg::RaycastHit& hit, AS_BulletHiter& zone) {
    const tg::Vector3 from = bullet.transform()->position();
    // The rig flies the straight line to the struck point, not the falling arc that found it.
    const tg::Vector3 dir = (hit.point - from).normalized();
    tg::GameObject* rig = Instantiate(bulletCam, from, tg::Quaternion::LookRotation(dir));
    if (!rig) return false;
    rig->SetActive(true);  // a template held inactive in the scene gives an inactive copy
    auto* film = rig->GetComponent<ActionCamBullet>();
    if (film) {
        tg::RaycastHit straight = hit;
        straight.distance = tg::Vector3::Distance(from, hit.point);
        film->SetDistance(straight);
    }
    if (auto* rb = rig->GetComponent<tg::RigidBody>()) rb->SetVelocity(dir * Speed);

    // The payload: a copy of the plain bullet, held inactive under the rig (so a scene load takes it too).
    tg::GameObject* original = bullet.gameObject();
    tg::GameObject* copy = Instantiate(original, from, original->transform()->rotation());
    if (copy) {
        copy->SetActive(false);
        // The copy carries this component too; disabled, its TryFilm fails at the first test, so
        // the payload cannot start another film.
        if (auto* s = copy->GetComponent<BulletCamSpawner>()) s->enabled = false;
        copy->transform()->SetParent(rig->transform());
        if (film) {
            film->payload = copy;
            film->payloadZone = zone.gameObject();
            film->zoneAtShot = zone.transform()->position();
            film->shotFrom = from;
        }
    }
    // The original is ended only after the copy is made, so the copy is not taken from a bullet
    // already marked as destroyed.
    bullet.destroyed = true;
    bullet.enabled = false;
    Destroy(original);
    return true;
}

}  // namespace game
