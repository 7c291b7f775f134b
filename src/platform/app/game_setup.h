#pragma once
// What every runner does around the frame loop: find the content, open the scene list and the first scene,
// start the bot, and report at exit. Shared by the headless and the windowed runner.
#include <string>

#include "platform/app/options.h"
#include "platform/core/engine.h"

namespace tg {

class Automation;

// The content folder: the given one, else the one shipped with the build.
std::string ResolveContentDir(const std::string& given);

// Engine options every runner starts from: content, data and cache folders, seed, the settings store in the data
// folder. The runner adds its input backend and screen size.
EngineOptions GameEngineOptions(const AppOptions& options, bool headless);

// Installs the scene list and loads the first scene. False (with a log line) if the game cannot start.
bool SetUpGame(Engine& engine, const AppOptions& options);

// Called once after the last frame (bot report and similar).
void FinishGame(Engine& engine, const AppOptions& options);

// A run's end after its last frame: FinishGame, the automation's last writes, then one "tallgrass: " line for
// each failure (the automation's `error`, the engine's quit error). `ok` is the run so far; returns the result.
bool EndRun(Engine& engine, const AppOptions& options, Automation& automation, int framesRun, bool ok,
            std::string& error);

// Hooks that later modules add to set-up and finish (scene lists, the bot), run in registration order.
using GameSetupHook = bool (*)(Engine&, const AppOptions&);
using GameFinishHook = void (*)(Engine&, const AppOptions&);
bool RegisterGameSetup(GameSetupHook hook);
bool RegisterGameFinish(GameFinishHook hook);

}  // namespace tg
