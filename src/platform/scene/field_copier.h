#pragma once
// Copies every declared field of one component to another of the same type (Instantiate). References whose
// target is a key of `remap` are pointed at its value (the copy of that object or component); all others,
// and assets and templates, are shared as they are.
#include <unordered_map>

#include "platform/core/component.h"

namespace tg {

using ReferenceRemap = std::unordered_map<const Object*, Object*>;

// `from` and `to` must be of the same type. Any phase.
void CopyFields(Component& from, Component& to, const ReferenceRemap& remap);

}  // namespace tg
