#pragma once
// A walking character: a capsule that moves by sweeps against static and kinematic colliders, with gravity,
// ground contact, jumping and per-direction top speeds multiplied by `boostMults`. Moves in its physics step
// calls (FixedUpdate) and writes its transform. Rigid bodies neither push it nor are pushed by it (the motor
// sees only static and kinematic colliders); ray casts and triggers see its capsule.
// Units: metres, seconds; the capsule is centred on the object's position plus `center`, upright.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {

struct MotorProxy;

class CharacterMotor : public Behaviour {
public:
    bool canControl = true;
    float maxForwardSpeed = 6.0f;     // metres per second, before boostMults
    float maxSidewaysSpeed = 6.0f;
    float maxBackwardsSpeed = 6.0f;
    float maxGroundAcceleration = 30.0f;  // metres per second²
    float maxAirAcceleration = 20.0f;
    float gravity = 20.0f;            // metres per second², downwards
    float maxFallSpeed = 20.0f;
    float jumpHeight = 1.0f;          // metres
    float slopeLimit = 45.0f;         // degrees: steeper surfaces are walls
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 center;

    // Written by game code any phase; read in the next physics step.
    Vector3 inputMoveDirection;       // world space, length up to 1
    bool inputJump = false;
    float boostMults = 1.0f;          // multiplies the top speeds

    void fields(Fields& f) override;

    // Velocity over the last step (what the capsule actually moved), metres per second.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    bool grounded() const { return grounded_; }
    // Top speed along a world direction, boostMults included.
    float MaxSpeedInDirection(Vector3 worldDirection) const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    MotorProxy* proxy_ = nullptr;  // the physics world's record; engine-internal

private:
    Vector3 velocity_;   // measured
    Vector3 moveVelocity_;  // intended, carried between steps
    bool grounded_ = false;
};

}  // namespace tg
