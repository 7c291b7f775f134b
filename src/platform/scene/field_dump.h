#pragma once
// Inspection: a component's or object's fields as readable text (every field, defaults included), for
// logs, debugging and test failure messages. Any phase.
#include <string>

#include "platform/core/game_object.h"

namespace tg {

// "type: FPSController\nsensitivityX: 5\n..." one line per field.
std::string DumpFields(Component& c);

// The object and its subtree as indented JSON, in the scene file's form.
std::string DumpObject(GameObject& obj);

}  // namespace tg
