#pragma once
// The engine a measurement runs on: every system, headless, a settings store in memory (nothing on disk,
// nothing left from an earlier run) and scripted input (no player). Shared by the benchmarks (bench/) and
// the game's own `--bench` suites; the game's class-wide state is theirs to reset.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace tg {

// `contentDir`: the content folder; empty for the one shipped with the build.
std::unique_ptr<Engine> MakeBenchEngine(const std::string& contentDir = "");

}  // namespace tg
