#pragma once
// Numbers for screenshot files that never overwrite an earlier one: the counters of the Z and G keys
// start again in every scene (or are not saved), so each capture takes the first number from `start` on
// whose file is not in the screenshots folder yet. Any phase.
#include <string>

#include "platform/core/engine.h"

namespace game {

// The first n >= start for which ScreenshotsDir/<prefix><n>.png does not exist.
int NextFreeScreenshotNumber(const tg::Engine& engine, const std::string& prefix, int start);

}  // namespace game
