/*
 * Holds a scene object's own state and tells its Engine when a change matters beyond the object:
 * tag changes are reported before and after, active and parent changes ask for a refresh, and
 * added components are registered. The component list owns its entries and starts with the
 * Transform made by the constructor. Type names live in one table that components point into.
 */
#include "platform/core/game_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/engine.h"

namespace tg {
namespace {
// A function-local static is built on first use, so names can be set during static initialisation.
std::unordered_map<std::type_index, std::string>& TypeNames() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
}  // namespace

// Components keep the address of the returned string. Map nodes stay put on rehash, so entries
// must not be erased.
const std::string& ComponentTypeName(std::type_index type) {
    auto& names = TypeNames();
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    char* dem = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string n = status == 0 && dem ? dem : type.name();
    std::free(dem);
    // Keeps what follows the last "::", so "tg::Transform" becomes "Transform".
    if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    return names.emplace(type, std::move(n)).first->second;
}

void SetComponentTypeName(std::type_index type, std::string name) { TypeNames()[type] = std::move(name); }

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->typeName_ = &ComponentTypeName(typeid(Transform));
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) { name_ = std::move(name); }

void GameObject::SetTag(std::string tag) {
    if (tag.empty()) tag = "Untagged";
    if (tag == tag_) return;
    // The engine hears of the removal while tag_ still holds the old tag, and of the addition once
    // it holds the new one.
    engine_->TagRemoved(this);
    tag_ = std::move(tag);
    engine_->TagAdded(this);
}

void GameObject::SetLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    // SetLayer(40) on an object in layer 31 clamps to 31 and leaves the epoch alone.
    if (clamped != layer_) ++layerEpoch_;
    layer_ = clamped;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->RefreshActive(this);
}

void GameObject::ParentChanged() { engine_->RefreshActive(this); }

Component* GameObject::AddComponent(std::unique_ptr<Component> c, uint32_t entryMask, std::type_index type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->typeName_ = &ComponentTypeName(type);
    components_.push_back(std::move(c));
    // Registration comes last, once the component has its owner and type name.
    engine_->RegisterComponent(this, raw, entryMask);
    return raw;
}

void GameObject::Send(std::string_view method, const float* arg) {
    if (!activeInHierarchy_) return;
    // By index: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) engine_->CallMethod(b, method, arg);
}

void GameObject::SendMessage(std::string_view method) { Send(method, nullptr); }
void GameObject::SendMessage(std::string_view method, float value) { Send(method, &value); }

}  // namespace tg
