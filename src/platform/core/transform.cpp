/*
 * Works out object poses in a parent-linked tree. Only the local position, rotation and scale are
 * stored; world values are rebuilt on each read by walking up the parents, so moving a parent
 * needs no write to its children. World setters turn their input into the parent's space and end
 * in the local setters, which drop exact repeats and otherwise stamp the transform with a new
 * epoch. SetParent edits both sides of the parent-child link and then restores the world pose if
 * asked.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace tg {

Transform::~Transform() = default;

namespace {
// Exactly the value held (the types' own == allows a small difference): setting it again changes nothing.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion r) {
    // Normalised before the comparison, so the input is compared in the form that is stored.
    r = r.normalized();
    if (Same(r, localRotation_)) return;
    localRotation_ = r;
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    if (Same(s, localScale_)) return;
    ++scaleEpoch_;
    localScale_ = s;
    Touch();
}

uint64_t Transform::WorldStamp() const {
    uint64_t s = stamp_;
    // A change stamps only the transform itself, so the newest stamp up the chain counts: own
    // stamp 7 under a parent stamped 12 gives 12.
    for (const Transform* t = parent_; t; t = t->parent_) s = std::max(s, t->stamp_);
    return s;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotations, so it is exact only while rotated children sit
    // under uniformly scaled parents.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion r) { SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r); }

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (1,0,0), the point
    // (3,0,0) becomes (7,0,0) in the parent's space.
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes the steps of TransformPoint in reverse, outermost parent first.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {v.x * inv(localScale_.x), v.y * inv(localScale_.y), v.z * inv(localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(Vector3 v, Space space) {
    // Self follows the object's axes but ignores scale, so the distance moved is the length of v.
    SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before the links change, since these getters walk the old parents.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 gives local 3; under a zero scale the world
        // value is kept.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even when the local values end up equal, because the new parent alone can change the
    // world pose.
    Touch();
    ++hierarchyEpoch_;
    gameObject()->ParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // Takes the first child matching each name and never backtracks: "A/B" fails if only a second
    // "A" holds "B". An empty path returns this transform.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view n) const {
    if (name() == n) return const_cast<Transform*>(this);
    for (Transform* c : children_)
        if (Transform* t = c->FindDeep(n)) return t;
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* t) const {
    // Starts at this transform, so it counts as its own child; a null argument gives false.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace tg
