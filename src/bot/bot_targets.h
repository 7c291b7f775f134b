#pragma once
// What the bot can see of the animals: which are alive, where to aim on each, and which one a ray along the
// view would strike first under the bullet's own rules (its layer mask, passing through "Player" colliders).
// Any phase after the scene is loaded; the pointers returned are valid for the current frame only.
#include <vector>

#include "ballistics/animal_health.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace game::bot {

// An animal still to hunt: a live health component with hp above 0 on an active object.
bool IsAlive(const AnimalHealth* health);

// Every living animal of the scene, in the engine's object order.
std::vector<AnimalHealth*> LivingAnimals(tg::Engine& engine);

// Where the bot aims on an animal: the centre of its largest hit-zone collider (the body, as a hunter
// would), or the animal's own position when it has no zone.
tg::Vector3 AimPoint(const AnimalHealth& animal);
// About half the thickness of that zone (metres), 0 without one: how far off the aim point still strikes it.
float AimRadius(const AnimalHealth& animal);

// The living animal whose hit zone is the first thing a bullet fired from `origin` along `direction` would
// strike within `range` metres, or nullptr (scenery in the way, or nothing there).
AnimalHealth* AnimalStruckAlong(tg::Engine& engine, tg::Vector3 origin, tg::Vector3 direction, float range);

}  // namespace game::bot
