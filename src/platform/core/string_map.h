#pragma once
// A string-keyed hash map that looks up by string_view without making a std::string (per-frame look-ups
// of axis names and tags allocate nothing).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tg {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

}  // namespace tg
