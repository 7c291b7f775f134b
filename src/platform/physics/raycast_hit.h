#pragma once
// One ray-cast hit. The pointers are valid for the frame of the query only: keep Refs, not these, across
// frames.
#include "platform/core/math.h"

namespace tg {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
    Vector3 point;               // world point struck
    Vector3 normal;              // unit surface normal there, facing the ray
    float distance = 0.0f;       // metres from the ray's origin
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Transform* transform = nullptr;  // the collider's object (the body's object when it has one)
};

// Whether a query reports trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

}  // namespace tg
