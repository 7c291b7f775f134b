#pragma once
// Every live instance of a render component type, in creation order, so the renderer and the camera
// queries need no scene walk. Render-module internal.
#include <algorithm>
#include <vector>

namespace tg {

class Engine;

template <class T>
class Instances {
public:
    static std::vector<T*>& all() {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* t) { all().push_back(t); }
    static void Remove(T* t) {
        auto& v = all();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
    // Live (enabled, active) instances that belong to `engine`.
    template <class F> static void ForEachLive(const Engine& engine, F&& f) {
        for (T* t : all())
            if (t->gameObject() && &t->engine() == &engine && t->isActiveAndEnabled()) f(t);
    }
};

}  // namespace tg
