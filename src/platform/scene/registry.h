#pragma once
// The component registry: every component type by its game name. Game names may hold a space or start with
// a digit ("Enemy Instantiate_me", "3dSound"); the C++ identifier replaces a space by '_' and prefixes a
// leading digit with '_'. Register each type once, in its .cpp:
//     TG_REGISTER_COMPONENT(FPSController, "FPSController");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace tg {

struct ComponentType {
    std::string name;
    std::type_index type;
    uint32_t entryMask;
    std::function<std::unique_ptr<Component>()> make;
};

class ComponentRegistry {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const std::vector<const ComponentType*>& All();
    static bool Add(ComponentType type);
};

template <class T>
bool RegisterComponent(std::string name) {
    SetComponentTypeName(typeid(T), name);
    return ComponentRegistry::Add(
        {std::move(name), typeid(T), EntryMaskOf<T>(), [] { return std::unique_ptr<Component>(new T()); }});
}

// Adds a component of a registered type by its game name; nullptr if unknown.
Component* AddComponentByName(GameObject* obj, std::string_view name);

#define TG_REGISTER_COMPONENT_CAT2(a, b) a##b
#define TG_REGISTER_COMPONENT_CAT(a, b) TG_REGISTER_COMPONENT_CAT2(a, b)
#define TG_REGISTER_COMPONENT(Type, Name) \
    [[maybe_unused]] static const bool TG_REGISTER_COMPONENT_CAT(tg_registered_, __LINE__) = \
        ::tg::RegisterComponent<Type>(Name)

}  // namespace tg
