#pragma once
// Platform-internal: writes components and objects back as scene JSON, in the form the loader reads.
// Sparse: a field equal to its value on a default-made component of the same type is left out (types not
// in the registry are written in full). References are written as absolute paths.
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/scene/fields.h"

namespace tg {

// {"type": name, field: value ...}; "enabled": false for a disabled behaviour.
nlohmann::json WriteComponentJson(Component& c, bool sparse = true);

// An object with its components and children, as a scene file's object entry.
nlohmann::json WriteObjectJson(GameObject& obj, bool sparse = true);

// One value in file form.
nlohmann::json WriteFieldValue(FieldValue value);

}  // namespace tg
