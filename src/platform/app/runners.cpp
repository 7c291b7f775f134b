#include "platform/app/runners.h"

#include "platform/app/headless_runner.h"
#include "platform/core/log.h"

namespace tg {

int RunSelected(const AppOptions& options) {
    if (options.headless) return RunHeadless(options);
    Log("this build has no window yet; running headless");
    return RunHeadless(options);
}

}  // namespace tg
