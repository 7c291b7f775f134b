#pragma once
// Reference paths to scene objects, as scene files write them:
//   "/A/B"   from a root object named A (objects of the scene being built are tried first, then every root)
//   "./B"    a child of the object holding the reference ("." is that object itself)
//   "../X"   a sibling ("..", "../..", "../../Y" climb further; above a root are the other roots)
// Inactive objects are found too. Any phase; the result is valid for the current frame only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace tg {

// nullptr with `error` set when the path is malformed or names no object.
GameObject* ResolveObjectPath(Engine& engine, std::string_view path, GameObject* holder,
                              const std::vector<GameObject*>* preferredRoots, std::string& error);

// The absolute path of an object ("/Player/FPSCamera").
std::string ObjectPath(const GameObject* obj);

}  // namespace tg
