#pragma once
// A bullet copy: flies as a rigid body at its muzzle speed and finds what it strikes by ray casts over the
// path it has covered (never by contacts), so a thin collider is found at any speed. For each struck
// collider it pushes the collider's body, spawns an impact effect, counts hits on "Enemy" zones into the
// score and level counters, moves onto the hit point and hands the hit to the zone. It reports to the
// action preset the director handed it when it was created.
//
// Spawning: copy the template at the firing point and set the copy's forward direction in the same frame,
// before its first run. The position at spawning is the reference of every later distance and angle test.
// The object always has a rigid body (one is added when created without one). Units: world units (metres),
// seconds of game time.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
class Collider;
class RigidBody;
}

namespace game {

class AS_ActionPreset;

class AS_Bullet : public tg::Behaviour {
public:
    // Settings (template values).
    tg::TemplateRef ParticleHit;  // effect where a collider without a zone is struck
    tg::TemplateRef blood;        // effect where a zone on an "Enemy" collider is struck
    tg::TemplateRef pani;         // effect where a zone on a "Water" collider is struck
    int Damage = 10;              // carried to the zones
    float ForceShoot = 1500.0f;   // muzzle speed, units per second
    int LifeTime = 3;             // seconds after the first run at which the bullet removes itself
    int HitForce = 3000;          // force pushed into a struck body along the flight direction
    int HitCountMax = 10;         // most colliders one bullet strikes
    bool DestroyWhenHit = true;   // end after the ray step of the first strike
    float RunningRaylength = 40.0f;  // flight-time look-ahead length
    float FirstRaylength = 20.0f;    // strike ray of the first run, from the spawn point
    // Straight look-ahead length at the first run; with gravity, the number of one-unit prediction steps.
    float DetectorLength = 2000.0f;
    std::vector<std::string> IgnoreTag{"Player"};   // tags passed through
    std::vector<std::string> DestroyerTag{"scene"}; // tags that end a bullet that does not end on every hit
    tg::TemplateRef lineRenderer;  // when set, every strike ray is drawn for 10 s (inspection)

    // Run-time state.
    bool hited = false;       // a flight-time strike step struck something
    bool firsthited = false;  // the first-run strike step struck something
    bool destroyed = false;   // ended: no more strike steps
    tg::Ref<AS_ActionPreset> actionPreset;
    tg::Vector3 initialPosition;   // the spawn point
    tg::Vector3 initialVelocity;   // forward at the first run x ForceShoot
    tg::Vector3 initialDirection;  // forward at the first run (unit)
    std::vector<tg::Ref<tg::Collider>> hittedList;  // every collider struck; none is struck twice
    float runningmMagnitude = 0.0f;  // distance the physics moved the bullet in its last step (per step)
    tg::Vector3 latestPosition;      // position at the end of the last physics-step call
    int hitcount = 0;

    // Every strike ray's layer mask: all layers but 2, 4, 26, 27 and 29.
    static constexpr int ignoreWalkThru = -738197525;

    // Orders the hits of one strike step.
    struct casthit {
        int index = 0;          // in the ray cast's result list
        float distance = 0.0f;  // from initialPosition to the hit point
        std::string name;       // of the struck collider's object
    };

    void fields(tg::Fields& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // One strike step: from the spawn point over FirstRaylength when `first`, else over the stretch
    // flown in the last physics step (at least 2 units), ending at the bullet. True when something was
    // struck. First run and physics-step calls.
    bool RayShoot(bool first);
    // Look-ahead at the first run: a straight ray (no gravity) or the predicted falling path.
    void FirstDetectTarget();
    void PredictionTrajectory();
    // One one-unit prediction ray from `lastpos` towards `currentpos`; true when it reported a zone.
    bool RayPrediction(tg::Vector3 lastpos, tg::Vector3 currentpos);
    // The flight-time look-ahead (first hit only).
    void RunningDetectTarget();

    bool tagCheck(const std::string& tag) const;           // false for an IgnoreTag entry
    bool tagDestroyerCheck(const std::string& tag) const;  // true for a DestroyerTag entry
    bool hitedCheck(tg::Collider* collider);               // false if struck before, else records it

private:
    tg::RigidBody* body() const;
    // runningmMagnitude = distance from latestPosition to here (0.2 when it did not move).
    void MeasureStretch();
};

}  // namespace game
