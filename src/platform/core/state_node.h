#pragma once
// A small tree of named values that modules fill to report their state to the state dump and the state
// hash (platform/core/state_sections.h). An object node keeps its members in the order they were set; an
// array node its elements in order. Values are bool, whole numbers, real numbers or strings.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tg {

class StateNode {
public:
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;
    enum class Kind { Empty, Value, Object, Array };

    // Object members: set a value (replacing one of the same name) or open a child object or array.
    void Set(std::string_view key, bool v) { SetValue(key, v); }
    void Set(std::string_view key, int v) { SetValue(key, static_cast<int64_t>(v)); }
    void Set(std::string_view key, int64_t v) { SetValue(key, v); }
    void Set(std::string_view key, float v) { SetValue(key, static_cast<double>(v)); }
    void Set(std::string_view key, double v) { SetValue(key, v); }
    void Set(std::string_view key, std::string_view v) { SetValue(key, std::string(v)); }
    void Set(std::string_view key, const char* v) { SetValue(key, std::string(v)); }
    void Set(std::string_view key, const std::string& v) { SetValue(key, v); }
    StateNode& Object(std::string_view key) { return Open(key, Kind::Object); }
    StateNode& Array(std::string_view key) { return Open(key, Kind::Array); }
    // Array elements: a new element, empty until set.
    StateNode& Append() {
        kind_ = Kind::Array;
        items_.emplace_back();
        return items_.back().second;
    }
    template <class T> void AppendValue(T v) {
        StateNode& n = Append();
        n.kind_ = Kind::Value;
        n.value_ = Value(v);
    }

    Kind kind() const { return kind_; }
    const Value& value() const { return value_; }
    // Members (object) or elements (array, with empty names), in order.
    const std::vector<std::pair<std::string, StateNode>>& items() const { return items_; }
    const StateNode* Find(std::string_view key) const {
        for (auto& [k, n] : items_)
            if (k == key) return &n;
        return nullptr;
    }

private:
    StateNode& Member(std::string_view key) {
        kind_ = Kind::Object;
        for (auto& [k, n] : items_)
            if (k == key) return n;
        items_.emplace_back(std::string(key), StateNode());
        return items_.back().second;
    }
    void SetValue(std::string_view key, Value v) {
        StateNode& n = Member(key);
        n.kind_ = Kind::Value;
        n.value_ = std::move(v);
    }
    StateNode& Open(std::string_view key, Kind kind) {
        StateNode& n = Member(key);
        if (n.kind_ != kind) {
            n = StateNode();
            n.kind_ = kind;
        }
        return n;
    }

    Kind kind_ = Kind::Empty;
    Value value_;
    std::vector<std::pair<std::string, StateNode>> items_;
};

}  // namespace tg
