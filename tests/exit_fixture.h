#pragma once
// The exit fixture (tests/platform/app/exit_content): a campaign list whose scene 0 loads and whose scenes 1-4
// each fail to load in their own way, run through the game binary by the headless and the window exit tests.
#include <string>

#include "binary_runner.h"

namespace tg::testing {

inline const std::string kExitContent = std::string(TALLGRASS_TEST_DIR) + "/platform/app/exit_content";

// `tallgrass` on the fixture's campaign list with `args` added; `before` as for RunGame.
inline RunResult RunExitFixture(const std::string& args, const std::string& before = "") {
    return RunGame("--content " + kExitContent + " --list campaign " + args, before);
}

// The last line of a run that tried to load scene 3, whose component type does not exist.
inline const std::string kUnknownComponentLine =
    "tallgrass: scene 3 of the campaign list did not load: scenes/unknown_component.json: "
    "/objects/0/components/0/type: unknown component type 'NoSuchComponent'";

}  // namespace tg::testing
