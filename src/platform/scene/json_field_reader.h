#pragma once
// Platform-internal: sets a component's fields from its JSON object in a scene or template file.
// Field kinds in files: numbers, booleans, strings; vectors as arrays; Quaternion as Euler degrees [x, y, z];
// Color [r, g, b] or [r, g, b, a]; Rect [x, y, w, h]; enums by name; structs as objects; lists as arrays;
// object references as paths (see object_path.h), component references as a path or
// {"object": path, "component": type}; templates as "@templates/name" or an object path; assets as a
// path under the content folder or an inline recipe object; null clears a reference.
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/scene_problem.h"

namespace tg {

struct FieldReadContext {
    Engine* engine = nullptr;
    std::string file;                                   // for messages
    GameObject* holder = nullptr;                       // relative paths start here
    const std::vector<GameObject*>* preferredRoots = nullptr;  // tried first for "/A/B"
    std::vector<SceneProblem>* problems = nullptr;      // every fault is added here
};

// Sets the fields of `c` named in `obj` (an object; `pointer` is where it sits in the file). Keys in `skip`
// are left for the caller. Unknown fields, wrong types, unresolved references and missing assets are each
// one problem; the field stays as it was and reading goes on.
void ReadComponentFields(Component& c, const nlohmann::json& obj, const std::string& pointer,
                         const FieldReadContext& ctx, std::initializer_list<const char*> skip = {});

// The same for any visitable value (a struct with fields(Fields&), a list, a plain value).
void ReadFieldValue(FieldValue value, const nlohmann::json& j, const std::string& pointer,
                    const FieldReadContext& ctx);

}  // namespace tg
