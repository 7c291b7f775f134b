// --bot: a kept "Bot" object carrying the computer player, made at set-up whether or not the first scene is
// loaded yet (set-up hooks run in no fixed order), and its one report line at exit.
#include <cstdio>

#include "bot/bot_player.h"
#include "platform/app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

bool StartBot(tg::Engine& engine, const tg::AppOptions& options) {
    if (!options.bot) return true;
    AddBotPlayer(engine);
    return true;
}

void ReportBot(tg::Engine& engine, const tg::AppOptions& options) {
    if (!options.bot) return;
    BotPlayer* bot = engine.FindObjectOfType<BotPlayer>(true);
    const std::string line = bot ? bot->tally().Line() : bot::BotTally().Line();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

[[maybe_unused]] const bool kStart = tg::RegisterGameSetup(&StartBot);
[[maybe_unused]] const bool kReport = tg::RegisterGameFinish(&ReportBot);

}  // namespace
}  // namespace game
