#pragma once
// A count with its noun for messages: "1 scene", "2 scenes", "0 problems". Nouns with a plain -s plural only.
#include <string>
#include <string_view>

namespace tg {

inline std::string Counted(long long n, std::string_view noun) {
    std::string s = std::to_string(n) + " " + std::string(noun);
    if (n != 1) s += 's';
    return s;
}

}  // namespace tg
