#pragma once
// The state dump (`--dump-state`): what a test, a bug report or a curious player needs to see of a running
// game, as one JSON document. The schema is in docs/automation.md; fields are added, never renamed. Engine
// parts are written here; modules add their own named sections (platform/core/state_sections.h).
#include <string>

#include "platform/core/engine.h"
#include "platform/core/state_node.h"

namespace tg {

// The whole state of `engine` now. Main thread, between frames.
StateNode DumpState(Engine& engine);

// `node` as JSON: indented over several lines, or on one line (for JSON lines).
std::string StateToJson(const StateNode& node, bool pretty);

// "A/B/C": the object's names from its root.
std::string ObjectPath(const GameObject& obj);

}  // namespace tg
