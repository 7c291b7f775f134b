#pragma once
// What OnCollisionEnter receives: the other side of a new contact pair, seen from the receiving object.
// Valid during the call only.
#include <vector>

#include "platform/core/math.h"

namespace tg {

class Collider;
class RigidBody;
class Transform;
class GameObject;

struct ContactPoint {
    Vector3 point;                   // world point, midway between the two surfaces
    Vector3 normal;                  // unit normal pointing from the other collider towards this one
    float separation = 0.0f;         // metres; negative when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidbody = nullptr;  // its body, if any
    Transform* transform = nullptr;  // its object's transform
    GameObject* gameObject = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;        // this side's velocity minus the other side's, metres per second
};

}  // namespace tg
