#pragma once
// Spawner, the area spawner: keeps the number of active scene objects carrying its template's tag at
// `enemyCount`, adding at most one animal per `timeSpawn` seconds of game time at a random spot within
// `radiun` metres (a square) around itself, dropped onto the first surface below (1 m above it). The count
// includes every object with that tag, whoever made it; the template's root must carry the tag. The
// spawner hides its own visual. A time scale of 0 stops it (the game clock stands still). Main thread.
#include <string>

#include "platform/core/component.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
}

namespace game {

class Spawner : public tg::Behaviour {
public:
    tg::TemplateRef Objectman;  // the animal; its tag is the one counted
    float timetemp = 0.0f;      // game time of the last spawn (or of the first run)
    float timeSpawn = 3.0f;     // seconds between spawns at least
    int enemyCount = 0;         // objects with the tag to keep in the scene
    int radiun = 0;             // half-width of the square, metres

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

    // The first surface straight below `position` (any layer of the default set, triggers ignored: an
    // animal's hit zone is no floor). Without a terrain in the scene: "No Terrain" is logged and the hit
    // point is `position` itself.
    tg::RaycastHit PositionOnTerrain(tg::Vector3 position);
    // 1 m above the first surface below a point 100 m above `position`, at `position`'s ground spot.
    tg::Vector3 TerrainFloor(tg::Vector3 position);

private:
    std::string tag_;  // the template's tag, read once
};

}  // namespace game
