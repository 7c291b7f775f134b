#pragma once
// Loading a scene file: {"objects": [object, ...]} (see docs/scene-format.md). The whole scene is built in
// one construction batch, so every field and reference is set before any Awake. Every fault is reported
// (logged as "file: /json/path: message" and passed to the problem listener) and returned; what can be
// loaded is loaded; nothing throws.
// Call from a scene loader (Engine::SetSceneLoader), or outside a frame; objects already in the engine stay.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/scene_problem.h"

namespace tg {

// Loads `file`, a path under the engine's content folder ("scenes/menu.json").
std::vector<SceneProblem> LoadSceneFile(Engine& engine, const std::string& file);

// Loads scene text; `fileLabel` names it in messages. Templates are read from the engine's content folder.
std::vector<SceneProblem> LoadSceneText(Engine& engine, std::string_view text, const std::string& fileLabel);

}  // namespace tg
