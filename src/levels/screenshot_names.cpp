/*
 * Finds an unused screenshot number by testing file names on disk, counting upward.
 */
#include "levels/screenshot_names.h"

#include <filesystem>
#include <system_error>

#include "platform/app/screen.h"

namespace game {

int NextFreeScreenshotNumber(const tg::Engine& engine, const std::string& prefix, int start) {
    const std::filesystem::path dir = tg::ScreenshotsDir(engine);
    // With an error code, exists() returns false on a failed query instead of throwing, which ends
    // the search.
    std::error_code ec;
    int n = start < 0 ? 0 : start;
    while (std::filesystem::exists(dir / (prefix + std::to_string(n) + ".png"), ec)) ++n;
    return n;
}

}  // namespace game
