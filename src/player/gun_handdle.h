#pragma once
// A weapon holder that switches among any number of guns by index and gives each the view camera. The
// play controller switches it off and on with the rest of the rig. Commands go to the gun in hand and are
// ignored while there is none. GunIndex is class-wide: it keeps the last index for the whole run.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "player/gun.h"

namespace game {

struct GunHanddleShared {
    static inline int GunIndex = 0;  // index of the gun last put in hand
};

class GunHanddle : public tg::Behaviour, public GunHanddleShared {
public:
    tg::Ref<tg::Camera> FPScamera;  // the view camera (required)
    std::vector<tg::Ref<Gun>> Guns; // empty: the switched-on guns among the children
    tg::Ref<Gun> CurrentGun;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;

    // Puts every gun away, then gun `index` in hand if it exists; nothing while the view camera is off.
    void SwitchGun(int index);
    // The gun named by "GunSelect": 1, 2, 3 -> index 0, 1, 2; any other value -> GunIndex + 1.
    void SwitchGun();

    void Shoot();
    void Zoom();
    void Reload();
    void ZoomAdjust(int delta);
    void HoldBreath(int noiseMult);

private:
    void SwitchGunByName() { SwitchGun(); }
    void HoldBreathByName(float noiseMult) { HoldBreath(static_cast<int>(noiseMult)); }
};

// Puts GunIndex back to its program-start value (tests).
inline void ResetGunHanddleShared() { GunHanddleShared::GunIndex = 0; }

}  // namespace game
