#pragma once
// A scene object: name, tag, layer, active flag, one Transform and any number of components.
// Objects are owned by their Engine; create them with Engine::CreateGameObject or Instantiate, remove them
// with Destroy. Never delete one by hand.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace tg {

// Game names of component types, filled by the component registry. Types never registered use their
// C++ name.
const std::string& ComponentTypeName(std::type_index type);
void SetComponentTypeName(std::type_index type, std::string name);

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);  // "Untagged" when empty
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // clamped to 0..31
    // Bumped whenever any object's layer changes: lets systems skip reading every object's layer.
    static uint64_t LayerEpoch() { return layerEpoch_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    template <class T> T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponent(std::move(c), EntryMaskOf<T>(), typeid(T));
        return raw;
    }
    // Used by the registry and Instantiate: adds an already-made component (created at once if this object
    // is active, unless a construction batch is open).
    Component* AddComponent(std::unique_ptr<Component> c, uint32_t entryMask, std::type_index type);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method registered under that name on every component of this object that has one.
    // None is fine. Inactive objects get no messages.
    void SendMessage(std::string_view method);
    void SendMessage(std::string_view method, float value);

    bool keptAcrossLoads() const { return keep_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string name);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_->children())
            ch->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }
    void ParentChanged();
    void Send(std::string_view method, const float* arg);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerEpoch_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keep_ = false;
    bool removing_ = false;
    size_t slot_ = 0;  // index in the engine's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Component helpers that need GameObject.
inline Transform* Component::transform() const { return gameObject_->transform(); }
inline Engine& Component::engine() const { return gameObject_->engine(); }
inline const std::string& Component::name() const { return gameObject_->name(); }
inline const std::string& Component::tag() const { return gameObject_->tag(); }
inline bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace tg
