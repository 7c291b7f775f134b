/*
 * Keeps registered sections in one process-wide list and hands out a sorted copy, so their order
 * does not depend on which static initialiser ran first.
 */
#include "platform/core/state_sections.h"

#include <algorithm>

namespace tg {
namespace {
std::vector<StateSection>& Registry() {
    // Built on first use, so static initialisers in other files can register at any point.
    static std::vector<StateSection> r;
    return r;
}
}  // namespace

bool RegisterStateSection(std::string name, StateUse use, StateSectionFn fill) {
    auto& r = Registry();
    auto it = std::find_if(r.begin(), r.end(), [&](const StateSection& s) { return s.name == name; });
    if (it != r.end()) *it = {std::move(name), use, std::move(fill)};
    else r.push_back({std::move(name), use, std::move(fill)});
    return true;
}

std::vector<StateSection> StateSections() {
    auto sections = Registry();
    std::sort(sections.begin(), sections.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return sections;
}

}  // namespace tg
