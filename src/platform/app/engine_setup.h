#pragma once
// Making an engine with every system, in hook order. The wiring lives here in the app layer, which depends on
// every backend; backends never include app headers. Adding a system is one line in engine_setup.cpp.
#include <memory>

#include "platform/core/engine.h"

namespace tg {

// An engine with every system, made for `options.info` (headless or windowed). Hooks run in this order:
// bot input, screen, physics, navigation, animation, audio, render, GUI, ads (the ads overlay reads the input
// after the bot and draws after every other GUI; it holds the audio while an advert shows).
std::unique_ptr<Engine> MakeEngine(EngineOptions options);

}  // namespace tg
