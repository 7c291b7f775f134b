/*
 * Gives a component mass, velocity and forces, backed by a Bullet body while proxy_ is set.
 * Enabling and disabling add it to and remove it from the engine's physics world. Velocity reads
 * then come from Bullet, otherwise from the stored fields. Forces either gather in pending sums or
 * change velocity at once, and moves go through the transform.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(RigidBody, "RigidBody");

void RigidBody::fields(Fields& f) {
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angularDrag);
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("constraints", constraints);
    f("velocity", velocity_);
    f("angularVelocity", angularVelocity_);
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().AddBody(this);
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().RemoveBody(this);
}

Vector3 RigidBody::velocity() const {
    return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_;
}

// The stored copy is written even for a kinematic body, but Bullet's velocity is left alone then,
// so velocity() keeps returning Bullet's value while proxy_ is set.
void RigidBody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (proxy_ && !isKinematic) proxy_->body->setLinearVelocity(ToBt(v));
}

Vector3 RigidBody::angularVelocity() const {
    return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (proxy_ && !isKinematic) proxy_->body->setAngularVelocity(ToBt(w));
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps the impulse division finite when mass is zero or negative.
    float m = mass > 1e-4f ? mass : 1e-4f;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Scaled by mass to share one sum with plain forces: 3 m/s² on mass 2 adds 6.
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: SetVelocity(velocity() + force / m); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        // Summed apart from torques, because converting it to one takes the inertia, not just the
        // mass.
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
        case ForceMode::Impulse:
            // Through the body's inertia in a world; outside one the body has no shape, so like a unit sphere.
            if (proxy_) SetAngularVelocity(angularVelocity() + FromBt(proxy_->body->getInvInertiaTensorWorld() * ToBt(torque)));
            else SetAngularVelocity(angularVelocity() + torque / (mass > 1e-4f ? mass : 1e-4f));
            break;
    }
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The arm starts at the transform's position, so a force whose line passes through that point
    // adds no spin.
    Vector3 arm = worldPoint - position();
    AddTorque(Vector3::Cross(arm, force), mode);
}

void RigidBody::MovePosition(Vector3 p) { transform()->SetPosition(p); }
void RigidBody::MoveRotation(Quaternion r) { transform()->SetRotation(r); }

Vector3 RigidBody::position() const { return transform()->position(); }

}  // namespace tg
