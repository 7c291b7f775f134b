#pragma once
// Every live instance of a render component type, in creation order, so the renderer and the camera
// queries need no scene walk. Render-module internal.
//
// Removal is O(1): the slot is emptied (its place found in a map) and the list closes its gaps only when
// they outnumber the live entries, never while it is being walked. A scene of 1,000 animals tears down
// without a linear search per renderer, and an instance made or removed from inside a walk is safe.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace tg {

class Engine;

template <class T>
class Instances {
public:
    static void Add(T* t) {
        List& l = list();
        l.at[t] = l.items.size();
        l.items.push_back(t);
    }
    static void Remove(T* t) {
        List& l = list();
        auto it = l.at.find(t);
        if (it == l.at.end()) return;
        l.items[it->second] = nullptr;
        l.at.erase(it);
        ++l.gaps;
        if (l.walking == 0 && l.gaps > l.at.size()) Close(l);
    }
    // Every instance, in creation order; one added during the walk is visited too.
    template <class F> static void ForEach(F&& f) {
        List& l = list();
        struct Walking {
            int& n;
            ~Walking() { --n; }
        } walking{++l.walking};
        for (size_t i = 0; i < l.items.size(); ++i)
            if (T* t = l.items[i]) f(t);
    }
    // Live (enabled, active) instances that belong to `engine`.
    template <class F> static void ForEachLive(const Engine& engine, F&& f) {
        ForEach([&](T* t) {
            if (t->gameObject() && &t->engine() == &engine && t->isActiveAndEnabled()) f(t);
        });
    }

private:
    struct List {
        std::vector<T*> items;  // nullptr where one was removed
        std::unordered_map<T*, size_t> at;
        size_t gaps = 0;
        int walking = 0;
    };
    static List& list() {
        static List l;
        return l;
    }
    static void Close(List& l) {
        size_t n = 0;
        for (T* t : l.items)
            if (t) {
                l.at[t] = n;
                l.items[n++] = t;
            }
        l.items.resize(n);
        l.gaps = 0;
    }
};

}  // namespace tg
