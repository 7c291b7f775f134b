/*
 * Enters colliders into the physics world of their engine and describes their geometry to it.
 * Enabling adds a collider, disabling removes it and Refresh rebuilds it; without a PhysicsWorld
 * these do nothing. The world calls shape() when it attaches a collider and again in its step
 * checks, where a changed result leads to a resize or rebuild. Shapes go out unscaled, since the
 * world applies the object's scale itself.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(BoxCollider, "BoxCollider");
TG_REGISTER_COMPONENT(SphereCollider, "SphereCollider");
TG_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider");
TG_REGISTER_COMPONENT(MeshCollider, "MeshCollider");

void Collider::fields(Fields& f) {
    f("isTrigger", isTrigger);
    f("center", center);
}

// Looked up afresh on each call. The world's own search accepts only bodies that have a proxy, so
// the two can differ.
RigidBody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<RigidBody>(); }

int Collider::layer() const { return gameObject()->layer(); }

void Collider::Refresh() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().RefreshCollider(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().AddCollider(this);
}

// Also drops the collider's touching pairs, so enabling it again while in contact raises a fresh
// enter.
void Collider::OnDisable() {
    if (PhysicsWorld* w = Physics(engine())) w->impl().RemoveCollider(this);
}

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    f("size", size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void SphereCollider::fields(Fields& f) {
    Collider::fields(f);
    f("radius", radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void CapsuleCollider::fields(Fields& f) {
    Collider::fields(f);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

// The world scales radius by the larger cross axis and keeps height at least 2 x radius: radius
// 0.5, height 2 along y at scale (3, 1, 1) gives radius 1.5, height 3.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void MeshCollider::fields(Fields& f) {
    Collider::fields(f);
    f("vertices", vertices);
    f("triangles", triangles);
    f("primitive", primitive);
}

namespace {
// The render module's primitives, so a scene can give a collider the shape of what it draws.
bool PrimitiveTriangles(const std::string& name, std::vector<Vector3>& v, std::vector<int>& t) {
    if (name == "plane") {
        v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        t = {0, 2, 1, 0, 3, 2};
        return true;
    }
    if (name == "box") {
        v.clear();
        // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
             2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        return true;
    }
    return false;
}
}  // namespace

void MeshCollider::Awake() {
    // Explicit vertices win over the primitive name.
    if (!primitive.empty() && vertices.empty()) {
        if (!PrimitiveTriangles(primitive, vertices, triangles))
            Log("MeshCollider on '" + name() + "': unknown primitive \"" + primitive + "\" (box, plane)");
        ++version_;
    }
}

void MeshCollider::SetTriangles(std::vector<Vector3> verts, std::vector<int> tris) {
    vertices = std::move(verts);
    triangles = std::move(tris);
    // Bumped before Refresh so the rebuilt key carries it; otherwise the next step would rebuild
    // again.
    ++version_;
    Refresh();  // Bullet reads these lists in place: rebuild before the next query touches them
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.center = center;
    // Lent, not copied: the collider must outlive the returned shape.
    s.vertices = &vertices;
    s.triangles = &triangles;
    // The list sizes stand in for edits made straight to the fields.
    s.version = version_ * 1000003u + vertices.size() * 31u + triangles.size();
    return s;
}

}  // namespace tg
