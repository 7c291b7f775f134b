#pragma once
// Chooses the shots the bullet cam films. It sits on a bullet template next to AS_Bullet, which asks it
// at its first run (when its flight direction is final) whether to hand the shot over. A shot is filmed
// when it will kill: the first thing on its path (the falling path, with gravity) is an "Enemy" zone whose
// animal this hit takes to 0 hp or below, at least MinDistance away — a head shot always, any other
// zone with the chance Chance. Never while a cinematic holds the screen or the director films or slows
// time, never with another bullet cam live, and never when the stored key "BulletCam" is "False".
//
// Handing over: the bullet-cam rig is spawned at the bullet, aimed at the struck point, flying at Speed,
// with SetDistance(the struck point's distance); the plain bullet becomes its payload (a held, inactive
// copy that strikes at the impact, see action_cam_bullet.h) and the original ends at once, having struck
// nothing. So the animal takes the hit exactly once, when the film shows it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
}

namespace game {

class AS_Bullet;
class AS_BulletHiter;

class BulletCamSpawner : public tg::Behaviour {
public:
    tg::TemplateRef bulletCam;  // the rig template (ActionCamBullet on its top object)
    float MinDistance = 40.0f;  // world units to the struck point
    float Chance = 0.35f;       // 0..1, for kill shots that are not head shots
    float Speed = 80.0f;        // the rig's flight speed, world units per second of game time

    void fields(tg::Fields& f) override;

    // Called by `bullet` at its first run; true when the shot was handed over (the bullet then ends).
    bool TryFilm(AS_Bullet& bullet);

    // Whether the game may start a bullet cam now (the setting, and no other cinematic).
    bool Allowed() const;
    // The first strike on `bullet`'s path, if it will kill; `zone` gets its zone.
    bool FindKill(const AS_Bullet& bullet, tg::RaycastHit& hit, AS_BulletHiter*& zone) const;

private:
    bool FirstOnSegment(const AS_Bullet& bullet, tg::Vector3 from, tg::Vector3 to, tg::RaycastHit& hit) const;
    bool HandOver(AS_Bullet& bullet, const tg::RaycastHit& hit, AS_BulletHiter& zone);
};

}  // namespace game
