/*
 * Taps Escape while an advert shows, pressing in one Update and releasing in the next, so a
 * lingering advert is tapped again every other call.
 */
#include "bot/bot_adverts.h"

#include "platform/ads/ads.h"

namespace game::bot {

bool AdvertCloser::Update(tg::Engine& engine, tg::BotInput& input) {
    if (down_) {  // a tap: down for one frame
        input.SetKey(tg::Key::Escape, false);
        down_ = false;
        return true;
    }
    const tg::AdsService* ads = tg::AdsService::Of(engine);
    if (!ads || !ads->status().showing) return false;
    input.SetKey(tg::Key::Escape, true);
    down_ = true;
    return true;
}

}  // namespace game::bot
