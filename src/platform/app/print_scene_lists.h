#pragma once
// `--list` without a value: prints every scene list with its scenes, one a line ("  15  range  (scenes/range.json)").
#include "platform/app/options.h"

namespace tg {

// 0 when every list could be read, else 1 (the problems go to stderr).
int PrintSceneLists(const AppOptions& options);

}  // namespace tg
