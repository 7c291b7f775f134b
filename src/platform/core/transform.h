#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world getters and setters.
// Every scene object has exactly one Transform, created with it and removed with it.
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/prefetch.h"

namespace tg {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local values (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion r);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion r);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Matrix4 localToWorldMatrix() const;

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) {
        if (target) LookAt(target->position(), worldUp);
    }
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 v, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names "A/B/C" below this transform; nullptr if none.
    Transform* Find(std::string_view path) const;
    // The first transform in the subtree (this one included) with that name, depth first.
    Transform* FindDeep(std::string_view name) const;
    Transform* root() const;
    bool IsChildOf(const Transform* t) const;
    int GetSiblingIndex() const;

    // Bumped on every change of any transform (a setter given exactly the value held changes nothing);
    // lets systems skip re-syncing, re-posing or redrawing when nothing moved.
    static uint64_t WorldEpoch() { return epoch_; }
    // Bumped only when parents change or objects go: what colliders are linked to their bodies by.
    static uint64_t HierarchyEpoch() { return hierarchyEpoch_; }
    // Bumped only when a local scale really changes (an animated joint may do it every frame).
    static uint64_t ScaleEpoch() { return scaleEpoch_; }
    // The WorldEpoch of the last change to this transform or any parent: its world pose is unchanged since.
    uint64_t WorldStamp() const;
    // Asks for the lines a pose read or write touches (the parent, stamp and local pose), ahead of a walk's
    // visit (platform/core/prefetch.h).
    void PrefetchPose() const {
        Prefetch(&parent_);
        Prefetch(&localScale_);
    }

private:
    friend class GameObject;
    friend class Engine;
    void Touch() { stamp_ = ++epoch_; }
    // The walks up the parents (world pose, stamp, scale) read these together: kept side by side.
    Transform* parent_ = nullptr;
    uint64_t stamp_ = 0;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
    static inline uint64_t epoch_ = 1;
    static inline uint64_t hierarchyEpoch_ = 1;
    static inline uint64_t scaleEpoch_ = 1;
};

}  // namespace tg
