#pragma once
// The bot's hand on adverts: while one covers the screen it taps Escape (the back key), as a player
// closes it, so a level end that shows an advert never stalls a demo or a soak run. Per-frame (LateUpdate).
#include "platform/app/bot_input.h"
#include "platform/core/engine.h"

namespace game::bot {

class AdvertCloser {
public:
    // True while an advert covers the screen or the tap is still being let go (the bot should not aim).
    bool Update(tg::Engine& engine, tg::BotInput& input);

private:
    bool down_ = false;
};

}  // namespace game::bot
