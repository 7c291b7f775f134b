#pragma once
// A rigid body: makes its object (and the colliders on it and its children, as one compound) move under
// gravity, forces and contacts. Dynamic bodies write their transform after each physics step; kinematic
// bodies follow their transform and push dynamic ones. A body without colliders still flies (it touches
// nothing). Units: kilograms, metres, seconds, degrees for nothing here (angular velocity in radians/s).
// Velocity and force calls are allowed in any phase; forces act over the next physics step.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {

struct BodyProxy;

// Per-axis freezes (world axes), combinable: FreezePositionX | FreezeRotationY.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // metres/s², over the next step, mass ignored
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres/s, at once, mass ignored
};

class RigidBody : public Behaviour {
public:
    float mass = 1.0f;         // kilograms (> 0)
    float drag = 0.0f;         // linear: velocity shrinks by 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f; // the same for spin
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kConstraintsNone;  // RigidbodyConstraints bits

    void fields(Fields& f) override;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);  // world axes
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    // Moves the body now (and its transform), keeping its velocity.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion r);
    Vector3 position() const;

    void OnEnable() override;
    void OnDisable() override;

    // State kept while the body is outside a world, and forces waiting for the next step.
    Vector3 velocity_, angularVelocity_;
    Vector3 pendingForce_, pendingTorque_, pendingAngularAcceleration_;
    BodyProxy* proxy_ = nullptr;  // the physics world's record; engine-internal
};

}  // namespace tg
