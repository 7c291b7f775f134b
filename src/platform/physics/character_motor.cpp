/*
 * Moves an upright capsule through the physics world by sweeping it and sliding along what it
 * meets. Each FixedUpdate turns input into an intended velocity, has MoveMotor resolve the
 * displacement, and derives the measured velocity from where the capsule ended up. Two velocities
 * are carried between steps: the measured one for callers, and the intended one from which the
 * next step accelerates. The grounded flag found in one step decides acceleration and jumping in
 * the next.
 */
#include "platform/physics/character_motor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(CharacterMotor, "CharacterMotor");

namespace {

// Gap kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kSkin = 0.01f;

// What stops a motor: static and kinematic colliders that are not triggers and not part of the walker.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& a, const btVector3& b, const Transform* self)
        : ClosestConvexResultCallback(a, b), self_(self) {}
    // Replaces Bullet's group and mask test entirely; proxies that are neither a body nor a
    // collider record are ignored. Colliders under the walker's own transform are left out, or the
    // capsule would hit itself.
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o->getUserIndex() == kProxyBody) {
            auto* bp = static_cast<const BodyProxy*>(o->getUserPointer());
            return bp->kinematic && !bp->children.empty() && !bp->rb->transform()->IsChildOf(self_);
        }
        if (o->getUserIndex() == kProxyCollider) {
            auto* cp = static_cast<const ColliderProxy*>(o->getUserPointer());
            if (cp->trigger || (cp->infoBody && !cp->infoBody->isKinematic)) return false;
            return !cp->collider->transform()->IsChildOf(self_);
        }
        return false;
    }
    const Transform* self_;
};

}  // namespace

// Takes and returns the capsule's centre, not the object's position. The sweeps use the identity
// rotation, so the capsule stays upright however the object is turned.
Vector3 PhysicsWorld::Impl::MoveMotor(MotorProxy& m, Vector3 from, Vector3 motion, float slopeLimitDeg,
                                      bool& grounded, bool& hitCeiling) {
    SyncPoses();
    grounded = false;
    hitCeiling = false;
    // A surface counts as ground when its normal's y reaches this cosine: about 0.707 for a limit
    // of 45 degrees.
    const float minGroundY = std::cos(slopeLimitDeg * Mathf::Deg2Rad);
    const Transform* self = m.motor->transform();
    btQuaternion ident = btQuaternion::getIdentity();
    auto sweep = [&](Vector3 a, Vector3 d, float& fraction, Vector3& normal) {
        btVector3 ba = ToBt(a), bb = ToBt(a + d);
        SweepCallback cb(ba, bb, self);
        world.convexSweepTest(m.shape.get(), btTransform(ident, ba), btTransform(ident, bb), cb, 0.0f);
        if (!cb.hasHit()) return false;
        fraction = cb.m_closestHitFraction;
        normal = FromBt(cb.m_hitNormalWorld).normalized();
        return true;
    };
    Vector3 pos = from;
    Vector3 remaining = motion;
    // At most four slides per call; what is left after that is dropped. The length test stops
    // below a micrometre and also keeps the division by len away from zero.
    for (int iter = 0; iter < 4 && remaining.sqrMagnitude() > 1e-12f; ++iter) {
        float f;
        Vector3 n;
        if (!sweep(pos, remaining, f, n)) {
            pos += remaining;
            break;
        }
        float len = remaining.magnitude();
        // Stops kSkin short of the contact: a 0.2 m move hit at f = 0.5 advances 0.09 m. The max
        // prevents a backward step when the contact is nearer than the skin.
        pos += remaining / len * std::max(0.0f, f * len - kSkin);
        if (n.y >= minGroundY) grounded = true;
        if (n.y < -0.7f) hitCeiling = true;
        // Slide along what was met with what is left of the move.
        remaining = remaining * (1.0f - f);
        // Removes the part pointing into the surface: (0.1, -0.05, 0) on a flat floor becomes
        // (0.1, 0, 0).
        remaining -= n * Vector3::Dot(remaining, n);
    }
    if (!grounded) {
        // Resting on the ground is touching it: probe just below.
        float f;
        Vector3 n;
        // Reaches 0.04 m down, more than the skin, so a capsule resting at its usual gap still
        // finds the floor.
        Vector3 probe{0, -(2.0f * kSkin + 0.02f), 0};
        if (sweep(pos, probe, f, n) && n.y >= minGroundY) {
            grounded = true;
            // Settles the capsule one skin above the contact: with f = 0.5 it moves by -0.02 +
            // 0.01 = -0.01 m. The min below keeps this correction from leaving it higher than its
            // start plus any upward motion.
            pos.y += probe.y * f + kSkin;
            pos.y = std::min(pos.y, from.y + std::max(motion.y, 0.0f));
        }
    }
    return pos;
}

void CharacterMotor::fields(Fields& f) {
    f("canControl", canControl);
    f("maxForwardSpeed", maxForwardSpeed);
    f("maxSidewaysSpeed", maxSidewaysSpeed);
    f("maxBackwardsSpeed", maxBackwardsSpeed);
    f("maxGroundAcceleration", maxGroundAcceleration);
    f("maxAirAcceleration", maxAirAcceleration);
    f("gravity", gravity);
    f("maxFallSpeed", maxFallSpeed);
    f("jumpHeight", jumpHeight);
    f("slopeLimit", slopeLimit);
    f("radius", radius);
    f("height", height);
    f("center", center);
    f("boostMults", boostMults);
}

void CharacterMotor::OnEnable() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().AddMotor(this);
}

void CharacterMotor::OnDisable() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().RemoveMotor(this);
}

// Sets both velocities, so velocity() reports the new value at once and the next step accelerates
// from it.
void CharacterMotor::SetVelocity(Vector3 v) {
    moveVelocity_ = v;
    velocity_ = v;
}

float CharacterMotor::MaxSpeedInDirection(Vector3 worldDirection) const {
    Vector3 d = transform()->InverseTransformDirection(worldDirection);
    d.y = 0;
    d = d.normalized();
    if (d.sqrMagnitude() == 0.0f) return 0.0f;
    // An ellipse through the forward (or backward) and sideways top speeds.
    float side = std::max(maxSidewaysSpeed, 1e-4f);
    // With 6 forward and 3 sideways, zMult is 2: straight ahead t is (0, 0, 1), stretched to 2 and
    // times 3 gives 6. For the direction (0.6, 0, 0.8) the same steps give about 4.16.
    float zMult = (d.z > 0 ? maxForwardSpeed : maxBackwardsSpeed) / side;
    Vector3 t = Vector3(d.x, 0, d.z / std::max(zMult, 1e-4f)).normalized();
    return Vector3(t.x, 0, t.z * zMult).magnitude() * side * boostMults;
}

void CharacterMotor::FixedUpdate() {
    float dt = Time().deltaTime;
    PhysicsWorld* w = Physics(engine());
    if (dt <= 0.0f || !w || !proxy_) return;
    float r = std::max(radius, 0.01f), h = std::max(height, 2.0f * r);
    if (!proxy_->shape || proxy_->radius != r || proxy_->height != h) {
        // Bullet takes the distance between the two cap centres, not the full height: radius 0.5
        // and height 2 give 1. Since h is at least 2r, this never goes negative.
        proxy_->shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
        proxy_->radius = r;
        proxy_->height = h;
    }
    Vector3 input = canControl ? inputMoveDirection : Vector3{};
    input.y = 0;
    // Shorter input means a proportionally lower speed; input longer than 1 gains nothing.
    float amount = std::min(input.magnitude(), 1.0f);
    Vector3 desired = input.normalized() * (MaxSpeedInDirection(input) * amount);
    Vector3 hv{moveVelocity_.x, 0, moveVelocity_.z};
    hv = Vector3::MoveTowards(hv, desired, (grounded_ ? maxGroundAcceleration : maxAirAcceleration) * dt);
    float vy = moveVelocity_.y;
    // Launch speed that reaches jumpHeight under this gravity: sqrt(2 * 20 * 1) is about 6.32 m/s.
    // Otherwise gravity applies even on the ground, which presses the capsule down so the sweep
    // meets the floor.
    if (grounded_ && canControl && inputJump) vy = std::sqrt(2.0f * gravity * std::max(jumpHeight, 0.0f));
    else vy = std::max(vy - gravity * dt, -maxFallSpeed);

    // center is added in world axes, without the object's rotation, and taken off again when the
    // position is written.
    Vector3 start = transform()->position() + center;
    bool ground = false, ceiling = false;
    Vector3 end = w->impl().MoveMotor(*proxy_, start, (hv + Vector3{0, vy, 0}) * dt, slopeLimit, ground, ceiling);
    velocity_ = (end - start) / dt;
    grounded_ = ground;
    // Without this reset, fall speed would build up while standing, and a jump would keep pushing
    // against a ceiling.
    if ((grounded_ && vy < 0) || (ceiling && vy > 0)) vy = 0;
    // Walls take the momentum they stop.
    moveVelocity_ = {velocity_.x, vy, velocity_.z};
    transform()->SetPosition(end - center);
}

}  // namespace tg
