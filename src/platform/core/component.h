#pragma once
// Components: Component is anything attached to a scene object; Behaviour adds the enabled flag and the
// engine's entry points. Entry points (all optional) and when they run:
//   Awake        "created": once, when the object is first active (scene load, Instantiate, first activation);
//                a disabled component is still created.
//   OnEnable     each time the component becomes live (enabled and its object active), after Awake.
//   Start        "first run": once, before its first per-frame or physics-step call, in the first frame in
//                which it is live.
//   FixedUpdate  each physics step (Time().deltaTime is the step length), live components only.
//   Update       each frame, live components only.
//   LateUpdate   each frame after all Update calls, delayed calls and animation sampling.
//   OnGUI        once per frame in the GUI pass.
//   OnCollisionEnter / OnTriggerEnter  first contact of a pair (physics).
//   OnDisable    each time it stops being live.
//   OnDestroy    once, when it is removed (only if it was created).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"

namespace tg {

class Engine;
class GameObject;
class Transform;
class Fields;
class InputState;
class Store;
class Random;
struct Collision;
class Collider;
struct TemplateRef;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Engine& engine() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Every field the scene may set, declared once for loading, copying and inspection.
    virtual void fields(Fields&) {}
    // Scene values the component cannot work with, as (field, message) pairs; the scene loader reports
    // each as a problem at that field's place in the file once the fields are read. The component must
    // still cope with them (a component made in code is not checked).
    virtual void CheckFields(std::vector<std::pair<std::string, std::string>>& /*problems*/) const {}

    // Component type name as the registry knows it (set by AddComponent / the registry).
    const std::string& typeName() const { return *typeName_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const std::string* typeName_ = nullptr;
};

// Callable-by-name methods of a Behaviour type, for delayed calls and messages.
class Methods {
public:
    using Fn = std::function<void(class Behaviour&, const float* arg)>;
    template <class T>
    void operator()(std::string name, void (T::*m)()) {
        entries_.push_back({std::move(name), [m](Behaviour& b, const float*) { (static_cast<T&>(b).*m)(); }});
    }
    template <class T>
    void operator()(std::string name, void (T::*m)(float)) {
        entries_.push_back(
            {std::move(name), [m](Behaviour& b, const float* a) { (static_cast<T&>(b).*m)(a ? *a : 0.0f); }});
    }
    const Fn* Find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e.fn;
        return nullptr;
    }

private:
    struct Entry {
        std::string name;
        Fn fn;
    };
    std::vector<Entry> entries_;
};

// Which per-frame entry points a type overrides, so the engine only calls those.
enum EntryMask : uint32_t {
    kEntryUpdate = 1u << 0,
    kEntryFixedUpdate = 1u << 1,
    kEntryLateUpdate = 1u << 2,
    kEntryGUI = 1u << 3,
};

class Behaviour : public Component {
public:
    // The enabled flag reads and writes like a field: `gun->enabled = false;` switches the component off
    // (OnDisable runs at once if it was live).
    class EnabledFlag {
    public:
        operator bool() const { return value_; }  // NOLINT
        EnabledFlag& operator=(bool v);
        EnabledFlag(const EnabledFlag&) = delete;
        EnabledFlag& operator=(const EnabledFlag& o) { return *this = static_cast<bool>(o); }

    private:
        friend class Behaviour;
        explicit EnabledFlag(Behaviour* owner) : owner_(owner) {}
        Behaviour* owner_;
        bool value_ = true;
    };
    EnabledFlag enabled{this};

    // Enabled and its object active (and created).
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}

    // Methods callable by name (Invoke, SendMessage). Register with m("late", &MyType::late).
    virtual void methods(Methods&) {}

    // Delayed calls by name, in game time. Several of one name may be pending.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Shortcuts into the engine that owns this component.
    TimeState& Time() const;
    InputState& Input() const;
    Store& Settings() const;
    Random& Rand() const;
    // Screen (drawable) size in pixels.
    int ScreenWidth() const;
    int ScreenHeight() const;
    void Destroy(Object* target, float delay = 0.0f) const;
    void Destroy(GameObject* target, float delay = 0.0f) const;
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const;
    // Copies a template or scene object (see scene/instantiate.h); "created" runs before it returns.
    // nullptr (with a log line) when the template is empty.
    GameObject* Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation) const;
    GameObject* Instantiate(const TemplateRef& original) const;
    GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation) const;
    void DontDestroyOnLoad(GameObject* obj) const;
    template <class T> std::vector<T*> FindObjectsOfType() const;

    bool started() const { return started_; }

protected:
    Behaviour() = default;
    // Takes this component out of the engine's calls of `entries` (EntryMask bits) from the next frame on:
    // for one that finds in a call that it has nothing to do for now (with 1,000 animals, each call that
    // only returns still reads the component from memory every frame). ResumeCalls puts it back, at the end
    // of those calls, from the next frame on (or this one's, if that phase has not run yet).
    void StopCalls(uint32_t entries);
    void ResumeCalls(uint32_t entries);

private:
    friend class Engine;
    friend class GameObject;
    void EnabledChanged();
    uint32_t entryMask_ = 0;    // the calls its type declares
    uint32_t stoppedMask_ = 0;  // of those, the ones it stopped (StopCalls)
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool destroyed_ = false;
};

// Computes which per-frame entry points T declares (directly or through a base other than Behaviour).
template <class T>
constexpr uint32_t EntryMaskOf() {
    uint32_t m = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kEntryUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kEntryFixedUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kEntryLateUpdate;
        if (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) m |= kEntryGUI;
    }
    return m;
}

}  // namespace tg
