#pragma once
// A hit zone: a component on a collider of a target (an animal's head or body, scenery such as water).
// The bullet calls OnHit after it has moved onto the hit point; the zone decides what the strike means.
// This base leaves the decay effect; the routing zones (hit_zones.h) add damage, level-clock bonuses and
// the hit sound, and end by calling this version.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/asset.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
struct AudioClip;
}

namespace game {

class AS_Bullet;

class AS_BulletHiter : public tg::Behaviour {
public:
    // The target's top object, where its health component sits. Unset, it becomes the top-most parent of
    // the zone's object when the zone is created.
    tg::Ref<tg::GameObject> RootObject;
    tg::TemplateRef DecayFX;                      // effect left where the zone is struck, or none
    float DecayDuration = 10.0f;                  // game seconds that effect lives
    std::vector<tg::Asset<tg::AudioClip>> Sounds; // hit sound clips, one picked at random per strike

    void fields(tg::Fields& f) override;
    void Awake() override;

    // Called by the bullet during its strike step (first run or physics step). `hit` is the ray-hit record
    // of the strike, valid for the call only; `bullet` the striking bullet (reads Damage and its forward
    // direction).
    virtual void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet);

    // Spawns a "SoundHit" emitter at `point` (world) playing one of Sounds; it is removed after 3 s.
    void AddAudio(tg::Vector3 point);
};

}  // namespace game
