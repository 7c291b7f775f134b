/*
 * Holds one process-wide set of component types, filled through Add and searched by name or by C++
 * type; AddComponentByName looks a type up there and gives the object what its factory makes.
 */
#include "platform/scene/registry.h"

#include <deque>
#include <unordered_map>

namespace tg {
namespace {
struct Tables {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, const ComponentType*> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
    std::vector<const ComponentType*> all;
};
// Built on first use, so a registration run by a static initialiser in another .cpp finds the
// tables ready, whatever order the files start in.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

bool ComponentRegistry::Add(ComponentType type) {
    Tables& t = T();
    if (t.byName.count(type.name)) return false;
    t.types.push_back(std::move(type));
    const ComponentType* p = &t.types.back();
    t.byName[p->name] = p;
    // emplace keeps an existing entry: a type added again under a second name is still found by
    // type under its first.
    t.byType.emplace(p->type, p);
    t.all.push_back(p);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& m = T().byName;
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& m = T().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const std::vector<const ComponentType*>& ComponentRegistry::All() { return T().all; }

Component* AddComponentByName(GameObject* obj, std::string_view name) {
    const ComponentType* t = ComponentRegistry::Find(name);
    if (!t || !obj) return nullptr;
    return obj->AddComponent(t->make(), t->entryMask, t->type);
}

}  // namespace tg
