#pragma once
// Named sections of the state dump (`--dump-state`). Any module adds one from a static initialiser in its
// own file, so the automation layer never needs to know what the game is made of:
//
//   const bool kReg = tg::RegisterStateSection("ads", tg::StateUse::DumpOnly,
//       [](tg::Engine& e, tg::StateNode& out) { out.Set("interstitialLoaded", ...); });
//
// A section appears in the dump as a top-level member of its name. Sections marked DumpAndHash are part of
// the state hash (`--state-hash`) too, so they must be deterministic for a seed and an input script: no
// wall-clock times, no addresses. Names are part of the dump's schema: add new ones, never rename.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/state_node.h"

namespace tg {

class Engine;

enum class StateUse { DumpOnly, DumpAndHash };

using StateSectionFn = std::function<void(Engine&, StateNode&)>;

struct StateSection {
    std::string name;
    StateUse use;
    StateSectionFn fill;
};

// Returns true so it can initialise a static. A second section of one name replaces the first.
bool RegisterStateSection(std::string name, StateUse use, StateSectionFn fill);

// Every registered section, sorted by name.
std::vector<StateSection> StateSections();

}  // namespace tg
