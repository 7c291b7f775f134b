/*
 * Flies a bullet copy and finds its strikes by casting rays. Awake records the spawn point and
 * fetches the preset; Start derives direction and velocity, casts the first strike ray and, if it
 * struck nothing, looks ahead for targets. From then on each physics step measures the stretch
 * flown, casts back over it and stores the position for the next measurement, in that order. The
 * list of struck colliders, the strike count and the ended flag carry over between steps, so
 * overlapping rays do not strike a collider twice and an ended bullet casts no more.
 */
#include "ballistics/as_bullet.h"

#include <algorithm>
#include <cstdio>

#include "ballistics/action_director.h"
#include "ballistics/as_action_preset.h"
#include "ballistics/as_bullet_hiter.h"
#include "ballistics/bullet_cam_spawner.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(AS_Bullet, "AS_Bullet");

namespace {

// The zone on a struck collider's object, if any.
// The collider's first switched-on zone: a scene may switch a template's zone off and add another in its
// place (a level's bonus zones on the shared animals).
AS_BulletHiter* ZoneOf(const tg::RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    for (AS_BulletHiter* zone : hit.collider->gameObject()->GetComponents<AS_BulletHiter>())
        if (zone->enabled) return zone;
    return nullptr;
}

// One decimal per coordinate; snprintf cuts off text that outgrows the buffer.
std::string VectorText(tg::Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}

std::string LengthText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

void AS_Bullet::fields(tg::Fields& f) {
    f("ParticleHit", ParticleHit);
    f("blood", blood);
    f("pani", pani);
    f("Damage", Damage);
    f("ForceShoot", ForceShoot);
    f("LifeTime", LifeTime);
    f("HitForce", HitForce);
    f("HitCountMax", HitCountMax);
    f("DestroyWhenHit", DestroyWhenHit);
    f("RunningRaylength", RunningRaylength);
    f("FirstRaylength", FirstRaylength);
    f("DetectorLength", DetectorLength);
    f("IgnoreTag", IgnoreTag);
    f("DestroyerTag", DestroyerTag);
    f("lineRenderer", lineRenderer);
    f("hited", hited);
    f("firsthited", firsthited);
    f("destroyed", destroyed);
    f("actionPreset", actionPreset);
    f("initialPosition", initialPosition);
    f("initialVelocity", initialVelocity);
    f("initialDirection", initialDirection);
    f("hittedList", hittedList);
    f("runningmMagnitude", runningmMagnitude);
    f("latestPosition", latestPosition);
    f("hitcount", hitcount);
}

tg::RigidBody* AS_Bullet::body() const { return GetComponent<tg::RigidBody>(); }

void AS_Bullet::Awake() {
    if (!body()) gameObject()->AddComponent<tg::RigidBody>();
    initialPosition = transform()->position();
    // Without a director actionPreset stays unset, and the reports further down are skipped.
    if (auto* director = FindObjectOfType<ActionDirector>()) {
        actionPreset = director->GetPresets();
        if (actionPreset) actionPreset->Shoot(gameObject());
    }
    if (auto* renderer = GetComponent<tg::MeshRenderer>()) renderer->enabled = true;
}

void AS_Bullet::Start() {
    initialDirection = transform()->forward();
    initialVelocity = initialDirection * ForceShoot;
    // Gives the first MeasureStretch a starting point, so it does not measure from an unrelated
    // position.
    latestPosition = transform()->position();
    // A kill shot the bullet cam films: the plain bullet has handed over and ends without striking.
    if (auto* spawner = GetComponent<BulletCamSpawner>(); spawner && spawner->TryFilm(*this)) return;
    tg::RigidBody* rb = body();
    if (rb) {
        rb->mass = 1.0f;
        rb->drag = 0.0f;
        rb->angularDrag = 0.0f;
    }
    hited = false;
    firsthited = false;
    destroyed = false;
    // A strike here sets firsthited, which would silence the look-ahead's reports, so the
    // look-ahead is skipped.
    if (!RayShoot(true)) {
        if (rb && rb->useGravity)
            PredictionTrajectory();
        else
            FirstDetectTarget();
    }
    Destroy(gameObject(), static_cast<float>(LifeTime));
    if (rb) rb->SetVelocity(initialVelocity);
    // A muzzle speed of zero gives no direction to face, so the spawn rotation is kept.
    if (initialVelocity.sqrMagnitude() > 0.0f) transform()->SetForward(initialVelocity);
}

void AS_Bullet::FixedUpdate() {
    if (tg::RigidBody* rb = body()) {
        // Keeps the nose on the flight path as the bullet falls; RunningDetectTarget looks along
        // this forward direction.
        if (rb->velocity().sqrMagnitude() > 0.0f) transform()->SetForward(rb->velocity());
    }
    // The stretch the physics moved the bullet in the step just taken, measured per step: a frame may hold
    // several steps, and each must cast over its own stretch.
    MeasureStretch();
    if (!destroyed) {
        RayShoot(false);
        // Start is the only place that clears hited, so the look-ahead ends for good with the
        // first strike in flight.
        if (!hited) RunningDetectTarget();
    }
    // Stored after the cast, because a strike moves the bullet onto the hit point and the next
    // stretch has to begin there.
    latestPosition = transform()->position();
}

void AS_Bullet::MeasureStretch() {
    runningmMagnitude = tg::Vector3::Distance(latestPosition, transform()->position());
    if (runningmMagnitude <= 0.0f) runningmMagnitude = 0.2f;
}

bool AS_Bullet::tagCheck(const std::string& tag) const {
    return std::find(IgnoreTag.begin(), IgnoreTag.end(), tag) == IgnoreTag.end();
}

bool AS_Bullet::tagDestroyerCheck(const std::string& tag) const {
    return std::find(DestroyerTag.begin(), DestroyerTag.end(), tag) != DestroyerTag.end();
}

bool AS_Bullet::hitedCheck(tg::Collider* collider) {
    for (const auto& c : hittedList)
        if (c == collider) return false;
    hittedList.emplace_back(collider);
    return true;
}

// Works in three passes: cast the ray, filter its hits into `kept`, then strike those nearest
// first. The end of the bullet is handled once, after the last strike of the step.
bool AS_Bullet::RayShoot(bool first) {
    tg::Vector3 origin, direction;
    float length;
    if (first) {
        length = FirstRaylength;
        direction = initialDirection;
        origin = initialPosition;
    } else {
        tg::RigidBody* rb = body();
        length = runningmMagnitude;
        direction = rb ? rb->velocity().normalized() : transform()->forward();
        // A short stretch is lengthened backwards: after 0.5 units of flight the ray still starts
        // 2 units behind the bullet, while a stretch of 30 is cast as 30. Successive short rays
        // therefore overlap, and hitedCheck keeps the overlap from striking again.
        if (length <= 2.0f) length = 2.0f;
        origin = transform()->position() - direction * length;
    }

    if (lineRenderer) {
        if (tg::GameObject* laser = Instantiate(lineRenderer, origin, tg::Quaternion::identity())) {
            if (auto* line = laser->GetComponent<tg::LineRenderer>()) {
                line->SetPosition(0, origin);
                line->SetPosition(1, origin + direction * length);
            }
            laser->SetName("laser " + LengthText(length) + " direction " + VectorText(direction));
            Destroy(laser, 10.0f);
        }
    }

    std::vector<tg::RaycastHit> hits = tg::RaycastAll(*this, origin, direction, length, ignoreWalkThru);

    // Entries refer to `hits` by index, so `hits` must stay unchanged until the strikes are done.
    std::vector<casthit> kept;
    for (size_t i = 0; i < hits.size(); ++i) {
        const tg::RaycastHit& h = hits[i];
        if (!h.collider) continue;
        // Strictly inside the 60 degree cone around the firing direction, seen from the spawn point.
        if (tg::Vector3::Dot((h.point - initialPosition).normalized(), initialDirection) <= 0.5f) continue;
        const std::string& tag = h.collider->tag();
        if (!tagCheck(tag)) continue;
        // Colliders that share the bullet's own tag are passed through, whatever IgnoreTag holds.
        if (tag == gameObject()->tag()) continue;
        // Last of the filters because it also records the collider: one refused by the cone or tag
        // tests must not be marked as struck.
        if (!hitedCheck(h.collider)) continue;
        kept.push_back({static_cast<int>(i), tg::Vector3::Distance(initialPosition, h.point),
                        h.collider->gameObject()->name()});
    }
    // The order decides who is struck when HitCountMax runs out: with 2 strikes left and hits at
    // 30, 10 and 20 units, those at 10 and 20 count. Equal distances keep the ray cast's order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

    bool struck = false;
    // hitcount runs over the bullet's whole life, not one step. `destroyed` is not tested here, so
    // with DestroyWhenHit the other hits on this ray are still struck, up to the limit.
    for (size_t k = 0; k < kept.size() && hitcount < HitCountMax; ++k) {
        const tg::RaycastHit& hit = hits[static_cast<size_t>(kept[k].index)];
        struck = true;
        if (first)
            firsthited = true;
        else
            hited = true;

        if (hit.rigidbody) hit.rigidbody->AddForce(direction * static_cast<float>(HitForce));

        tg::GameObject* effect = nullptr;
        tg::GameObject* target = hit.collider->gameObject();
        if (AS_BulletHiter* zone = ZoneOf(hit)) {
            // The tag is read from the collider's own object, not from the zone's RootObject.
            if (target->CompareTag("Enemy")) {
                ScoreShared::score += 5;
                GamePlayShared::score += 5;  // the best-score record counts the same points
                CountEnemyHitOnLevels();
                ScoreShared::kills += 1;
                ScoreShared::previousscore += 10;
                if (blood) effect = Instantiate(blood, hit.point, transform()->rotation());
            }
            if (target->CompareTag("Water")) {
                if (pani) effect = Instantiate(pani, hit.point, transform()->rotation());
            }
            // firsthited is not cleared in flight, so after a strike at the first run the preset
            // hears of no later ones. The preset is told before the bullet moves onto the hit
            // point, the zone after.
            if (actionPreset && !firsthited) actionPreset->TargetHited(*this, *zone, hit.point);
            transform()->SetPosition(hit.point);
            zone->OnHit(hit, *this);
        } else if (ParticleHit) {
            effect = Instantiate(ParticleHit, hit.point, target->transform()->rotation());
        }
        if (effect) {
            effect->transform()->SetForward(hit.normal);
            Destroy(effect, 7.0f);
        }

        hitcount += 1;
        // With DestroyWhenHit off, the bullet ends on a DestroyerTag collider or at the limit:
        // with HitCountMax 10 the ninth strike lets it fly on and the tenth ends it.
        if (!DestroyWhenHit && hitcount < HitCountMax) {
            if (tagDestroyerCheck(hit.collider->tag())) destroyed = true;
        } else {
            destroyed = true;
        }
    }

    // FixedUpdate stops casting once `destroyed` is set, so the preset gets this report once per
    // bullet.
    if (destroyed) {
        if (actionPreset) actionPreset->OnBulletDestroy();
        Destroy(gameObject(), 3.0f);
    }
    return struck;
}

// Goes through the whole hit list, so a preset may get several reports from one call; the base
// preset keeps the root of the last one.
void AS_Bullet::FirstDetectTarget() {
    for (const tg::RaycastHit& h : tg::RaycastAll(*this, transform()->position(), transform()->forward(), DetectorLength)) {
        if (!h.collider) continue;
        const std::string& tag = h.collider->tag();
        if (!tagCheck(tag) || tag == gameObject()->tag()) continue;
        AS_BulletHiter* zone = ZoneOf(h);
        if (zone && actionPreset && !firsthited) actionPreset->FirstDetected(*this, *zone, h.point);
    }
}

void AS_Bullet::PredictionTrajectory() {
    // Only a preset can hear of what the prediction sees; without one the rays would change nothing.
    if (!actionPreset) return;
    tg::PhysicsWorld* world = tg::Physics(*this);
    if (!world) return;
    const int n = static_cast<int>(DetectorLength);
    const float speed = initialVelocity.magnitude();
    // Also keeps the division for dt below away from a zero speed.
    if (n <= 0 || speed <= 0.0f) return;
    const tg::Vector3 g = world->gravity();
    // The time the muzzle speed needs for one unit: at 1500 units per second dt is 1/1500 s, so
    // 2000 steps look about 1.33 s ahead.
    const float dt = 1.0f / speed;
    tg::Vector3 v = initialVelocity;
    tg::Vector3 p = initialPosition;
    for (int i = 0; i < n; ++i) {
        // Uses the velocity at the start of the step; advancing `v` first would add an extra g *
        // dt * dt of fall to each step.
        tg::Vector3 next = p + v * dt + g * (0.5f * dt * dt);
        v = v + g * dt;
        // The first zone reported ends the prediction, unlike the straight look-ahead, which goes
        // on through its list.
        if (RayPrediction(p, next)) return;
        p = next;
    }
}

bool AS_Bullet::RayPrediction(tg::Vector3 lastpos, tg::Vector3 currentpos) {
    for (const tg::RaycastHit& h : tg::RaycastAll(*this, lastpos, (currentpos - lastpos).normalized(), 1.0f)) {
        AS_BulletHiter* zone = ZoneOf(h);
        if (zone && actionPreset && !firsthited) {
            actionPreset->FirstDetected(*this, *zone, h.point);
            return true;
        }
    }
    return false;
}

// Looks at a single hit: if that collider has no zone or an ignored tag, nothing behind it is
// considered in this step.
void AS_Bullet::RunningDetectTarget() {
    tg::RaycastHit h;
    if (!tg::Raycast(*this, transform()->position(), transform()->forward(), h, RunningRaylength)) return;
    if (!h.collider) return;
    const std::string& tag = h.collider->tag();
    if (!tagCheck(tag) || tag == gameObject()->tag()) return;
    AS_BulletHiter* zone = ZoneOf(h);
    if (zone && actionPreset && !firsthited) actionPreset->TargetDetected(*this, *zone, h.point);
}

}  // namespace game
