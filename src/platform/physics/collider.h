#pragma once
// Colliders: the shapes ray casts, contacts and the character motor meet. A collider joins the world of its
// engine while it is enabled and its object active. It belongs to the nearest RigidBody on its object or a
// parent (several colliders of one body form one compound body); without one it is static and follows its
// transform, wherever the transform is at each ray cast and physics step. Triggers never push anything and
// report OnTriggerEnter instead of OnCollisionEnter. The layer is the object's layer.
// Units: metres, in the object's local space (the object's scale applies).
// Field changes made in code take effect at the next physics step (or at once with Refresh()).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {

class RigidBody;
class Terrain;
struct ColliderProxy;

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Heightfield };

// A collider's geometry before the object's scale, as the physics world builds it.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;                       // offset in the object's local space
    Vector3 size{1, 1, 1};                // box edges
    float radius = 0.5f;                  // sphere, capsule
    float height = 2.0f;                  // capsule, end to end
    int direction = 1;                    // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh, local space
    const std::vector<int>* triangles = nullptr;     // mesh, three indices per triangle
    uint64_t version = 0;                 // bumped when mesh or heightfield data change
    const Terrain* terrain = nullptr;     // heightfield
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center;

    void fields(Fields& f) override;
    virtual ColliderShape shape() const = 0;

    // The body this collider belongs to (nearest RigidBody on its object or a parent), or nullptr.
    RigidBody* attachedRigidbody() const;
    int layer() const;
    // Applies field changes now (otherwise the next physics step does).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    ColliderProxy* proxy_ = nullptr;  // the physics world's record; engine-internal

protected:
    Collider() = default;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    void fields(Fields& f) override;
    ColliderShape shape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void fields(Fields& f) override;
    ColliderShape shape() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;   // end to end, at least 2 x radius
    int direction = 1;     // 0 x, 1 y, 2 z
    void fields(Fields& f) override;
    ColliderShape shape() const override;
};

// A static triangle mesh (it never joins a compound body; on a moving object it follows the transform).
// Set from explicit lists (fields `vertices`, `triangles`), from a primitive name (`primitive`: "box" 1x1x1
// or "plane" 10x10 facing up, as the render module's primitives), or from code with SetTriangles (the
// render module feeds its meshes this way).
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::string primitive;

    void fields(Fields& f) override;
    ColliderShape shape() const override;
    void Awake() override;
    // Replaces the triangles (local space, three indices per triangle); any phase.
    void SetTriangles(std::vector<Vector3> verts, std::vector<int> tris);

private:
    uint64_t version_ = 1;
};

}  // namespace tg
