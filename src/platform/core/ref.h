#pragma once
// Ref<T>: a handle to a scene object or component. It tests false once its target is removed; reaching
// through a dead handle throws MissingReference (caught and logged by the engine), never touches freed memory.
// Game code keeps Refs across frames, never raw pointers.
#include <cstddef>
#include <type_traits>

#include "platform/core/object.h"

namespace tg {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit from a live pointer, like assigning a reference
        if (p) {
            index_ = static_cast<const Object*>(p)->handleIndex();
            generation_ = static_cast<const Object*>(p)->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // The target, or nullptr once removed.
    T* get() const {
        Object* o = HandleTable::Resolve(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Same slot and generation (even if both are now dead).
    bool SameHandle(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReference("reference to a removed or unset object");
        return p;
    }
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A Ref that keeps what it resolved to until some object is removed (HandleTable::Releases), for the
// handles a component reads every frame: with 1,000 animals the handle table is out in memory, and each
// read of it a wait. Always the same answer as the Ref itself (nullptr once the target is gone).
template <class T>
class KeptRef {
public:
    KeptRef() = default;
    KeptRef(T* p) : KeptRef(Ref<T>(p)) {}  // NOLINT: implicit, as for Ref
    KeptRef(const Ref<T>& r) : ref_(r), live_(r.get()), seen_(HandleTable::Releases()) {}  // NOLINT

    T* get() const {
        if (seen_ != HandleTable::Releases()) {
            live_ = ref_.get();
            seen_ = HandleTable::Releases();
        }
        return live_;
    }
    // The target of `field`, kept: a field that names another target (set again) is followed at once.
    T* Follow(const Ref<T>& field) {
        if (!ref_.SameHandle(field)) *this = KeptRef(field);
        return get();
    }

private:
    Ref<T> ref_;
    mutable T* live_ = nullptr;
    mutable uint64_t seen_ = 0;
};

// A handle cast down to a derived component type; null if the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace tg
