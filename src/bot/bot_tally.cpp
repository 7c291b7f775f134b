#include "bot/bot_tally.h"

#include <algorithm>

#include "shared/shared_state.h"

namespace game::bot {

void BotTally::Observe(tg::Engine& engine) {
    // Hits: the game's own counter only ever rises by strikes; anything lower is a reset.
    const int kills = ScoreShared::kills;
    const bool moved = kills != lastKills_ || Status5Shared::died != lastDied5_ || Status1Shared::died != lastDied1_;
    if (kills > lastKills_) hits_ += kills - lastKills_;
    lastKills_ = kills;
    lastDied5_ = Status5Shared::died;
    lastDied1_ = Status1Shared::died;

    if (sinceRescan_ < 0 || ++sinceRescan_ >= rescanFrames || moved) Rescan(engine);
    Check();
}

void BotTally::Rescan(tg::Engine& engine) {
    sinceRescan_ = 0;
    for (Gun* gun : engine.FindObjectsOfType<Gun>(true)) {
        auto it = std::find_if(guns_.begin(), guns_.end(), [&](const SeenGun& g) { return g.gun == gun; });
        // A gun first seen after it fired counts that shot (guns start with timefire 0).
        if (it == guns_.end()) guns_.push_back({gun, 0.0f});
    }
    for (AnimalHealth* h : engine.FindObjectsOfType<AnimalHealth>()) {
        SeenAnimal& seen = animals_[h];
        if (!(seen.health == h)) seen = {h, false};  // a new animal at an address an old one had
    }
}

void BotTally::Check() {
    // Guns: a shot sets the gun's timefire to the game clock, at most once a frame (the fire rate).
    std::erase_if(guns_, [](const SeenGun& g) { return !g.gun; });
    for (SeenGun& g : guns_) {
        if (g.gun->timefire != g.timefire) {
            ++shots_;
            g.timefire = g.gun->timefire;
        }
    }
    // Deaths: an animal is removed at the end of the frame it dies in, so it is still here now.
    std::erase_if(animals_, [](const auto& entry) { return !entry.second.health; });
    for (auto& [ptr, seen] : animals_) {
        if (!seen.counted && seen.health->hp <= 0) {
            seen.counted = true;
            ++deaths_;
        }
    }
}

std::string BotTally::Line() const {
    return "bot: shots=" + std::to_string(shots_) + " hits=" + std::to_string(hits_) +
           " deaths=" + std::to_string(deaths_);
}

}  // namespace game::bot
