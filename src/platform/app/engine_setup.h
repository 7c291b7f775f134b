#pragma once
// Making an engine with every system the build has. Each system module registers a factory once (with a
// static registrar in its own .cpp), so adding a system never touches this file.
#include <functional>
#include <memory>

#include "platform/core/engine.h"

namespace tg {

using SystemFactory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;

// Lower `order` runs its hooks first: physics 100, navigation 200, animation 300, audio 400, render 500,
// GUI 600, ads 700. Returns true so it can initialise a static.
bool RegisterSystem(int order, const char* name, SystemFactory factory);

// An engine with every registered system, made for `options.info` (headless or windowed).
std::unique_ptr<Engine> MakeEngine(EngineOptions options);

}  // namespace tg
