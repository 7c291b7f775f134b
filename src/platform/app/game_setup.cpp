#include "platform/app/game_setup.h"

#include <vector>

namespace tg {
namespace {
std::vector<GameSetupHook>& SetupHooks() {
    static std::vector<GameSetupHook> h;
    return h;
}
std::vector<GameFinishHook>& FinishHooks() {
    static std::vector<GameFinishHook> h;
    return h;
}
}  // namespace

std::string ResolveContentDir(const std::string& given) { return given.empty() ? TALLGRASS_CONTENT_DIR : given; }

bool RegisterGameSetup(GameSetupHook hook) {
    SetupHooks().push_back(hook);
    return true;
}

bool RegisterGameFinish(GameFinishHook hook) {
    FinishHooks().push_back(hook);
    return true;
}

bool SetUpGame(Engine& engine, const AppOptions& options) {
    for (auto h : SetupHooks())
        if (!h(engine, options)) return false;
    return true;
}

void FinishGame(Engine& engine, const AppOptions& options) {
    for (auto h : FinishHooks()) h(engine, options);
}

}  // namespace tg
