#pragma once
// Instantiate: a deep copy of a template (from a file, or an object in the scene) as a new root object.
// Every component is copied with its fields; references that point into the copied hierarchy point into
// the copy, all others stay. The copy is created (Awake) before these return, unless a construction batch
// is open (inside a scene load the copy is created with the rest of the scene).
// Any phase, main thread. The copy is owned by the engine; nullptr (with a log line) when there is nothing
// to copy. Components whose type is not in the registry cannot be copied and are left out (logged).
#include "platform/core/engine.h"
#include "platform/scene/template_ref.h"

namespace tg {

// At a world position and rotation.
GameObject* Instantiate(Engine& engine, const TemplateRef& original, Vector3 position, Quaternion rotation);
// Where the template puts it (a scene object's copy keeps the original's world pose).
GameObject* Instantiate(Engine& engine, const TemplateRef& original);

// A copy of a scene object with its children.
GameObject* InstantiateObject(Engine& engine, GameObject* original);
GameObject* InstantiateObject(Engine& engine, GameObject* original, Vector3 position, Quaternion rotation);

}  // namespace tg
