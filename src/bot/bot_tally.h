#pragma once
// The bot's score sheet for a whole run, across scene loads and resets of the game's own counters:
//  - shots: rounds fired, one per trigger pull that fired (a gun's clock of the last shot moved);
//  - hits:  strikes on "Enemy" hit zones (rises of Score.kills; a level resetting it to 0 loses nothing);
//  - deaths: animals whose health ran out, each counted once, seen while they are still in the scene.
// Observe once per frame after the frame's shots and strikes (the bot calls it from LateUpdate). Known guns
// and animals are checked every frame; the scene is searched for new ones every `rescanFrames` frames and
// in any frame in which a hit or death counter of the game moved, so no death goes unseen.
#include <string>
#include <unordered_map>
#include <vector>

#include "ballistics/animal_health.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "player/gun.h"

namespace game::bot {

class BotTally {
public:
    void Observe(tg::Engine& engine);
    int rescanFrames = 30;

    int shots() const { return shots_; }
    int hits() const { return hits_; }
    int deaths() const { return deaths_; }
    // "bot: shots=S hits=H deaths=D"
    std::string Line() const;

private:
    struct SeenGun {
        tg::Ref<Gun> gun;
        float timefire;
    };
    struct SeenAnimal {
        tg::Ref<AnimalHealth> health;  // tells a new animal at a reused address from the old one
        bool counted;
    };
    std::vector<SeenGun> guns_;
    std::unordered_map<const AnimalHealth*, SeenAnimal> animals_;
    void Rescan(tg::Engine& engine);
    void Check();
    int lastKills_ = 0, lastDied5_ = 0, lastDied1_ = 0;
    int sinceRescan_ = -1;  // < 0: never searched
    int shots_ = 0, hits_ = 0, deaths_ = 0;
};

}  // namespace game::bot
