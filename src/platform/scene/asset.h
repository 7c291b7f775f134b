#pragma once
// Asset<T>: a shared, cached asset (texture, sound, mesh, clip, skin ...) named by its path under the content
// folder, or by an inline recipe. Loaded by the asset cache when a scene or template is read.
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace tg {

template <class T>
struct Asset {
    std::shared_ptr<T> ptr;
    std::string path;  // as written in the file ("textures/scope.png", "@inline" for recipes given in place)

    Asset() = default;
    Asset(std::shared_ptr<T> p, std::string n = {}) : ptr(std::move(p)), path(std::move(n)) {}
    T* get() const { return ptr.get(); }
    T* operator->() const {
        if (!ptr) throw MissingReference("asset not set");
        return ptr.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return static_cast<bool>(ptr); }
};

}  // namespace tg
