#pragma once
// The weapon holder the input controller talks to: when it first runs it reads "GunSelect" and switches on
// the matching one of three gun objects; every command goes to the gun in hand and is ignored while there
// is none. Commands may be called from any per-frame or GUI call.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene/fields.h"
#include "player/gun.h"

namespace game {

class ChangeWeapon : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> Gun1;  // "GunSelect" 0
    tg::Ref<tg::GameObject> Gun2;  // "GunSelect" 1
    tg::Ref<tg::GameObject> Gun3;  // "GunSelect" 2, the scoped rifle
    tg::Ref<Gun> CurrentGun;
    std::vector<tg::Ref<Gun>> Guns;  // indexed by "GunSelect"

    void fields(tg::Fields& f) override;
    void Start() override;

    void Shoot();
    void Zoom();
    void Reload();
    void ZoomAdjust(int delta);
    // Breath target of the gun's look controller: 0 holds the breath, 1 breathes.
    void HoldBreath(int noiseMult);
};

}  // namespace game
