/*
 * Collects the guns, gives each the view camera, and passes fire, zoom, reload and breath commands
 * to the one in hand. Start fills an empty list from the children, sets every gun's camera and
 * resting field of view, and only then makes the first switch. Later commands go through
 * CurrentGun, which SwitchGun(int) sets.
 */
#include "player/gun_handdle.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/fps_controller.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(GunHanddle, "GunHanddle");

void GunHanddle::fields(tg::Fields& f) {
    f("FPScamera", FPScamera);
    f("Guns", Guns);
    f("CurrentGun", CurrentGun);
}

void GunHanddle::methods(tg::Methods& m) {
    // SwitchGun is overloaded, so the name is bound to a wrapper that calls the version reading
    // GunSelect.
    m("SwitchGun", &GunHanddle::SwitchGunByName);
    // The named call carries a float, which the wrapper cuts to a whole number: 0.9 becomes 0.
    m("HoldBreath", &GunHanddle::HoldBreathByName);
}

void GunHanddle::Start() {
    if (Guns.empty()) {
        for (tg::Transform* child : transform()->children())
            for (Gun* g : child->gameObject()->GetComponentsInChildren<Gun>())
                Guns.emplace_back(g);
    }
    if (!FPScamera) {
        // A scene error; the guns keep whatever camera the scene gave them rather than losing it.
        tg::Log("GunHanddle: no FPScamera set");
    } else {
        for (auto& g : Guns) {
            if (!g) continue;
            g->NormalCamera = FPScamera;
            // Must be set before the switch below, because putting a gun away restores the
            // camera's field of view.
            g->fovTemp = FPScamera->fieldOfView;
        }
    }
    SwitchGun(0);
}

void GunHanddle::SwitchGun(int index) {
    tg::Camera* cam = FPScamera.get();
    // This applies to Start's call too: with the camera off, CurrentGun stays as the scene set it.
    if (!cam || !cam->enabled || !cam->gameObject()->activeInHierarchy()) return;
    for (auto& g : Guns)
        if (g) g->SetActive(false);
    if (index >= 0 && index < static_cast<int>(Guns.size())) {
        GunIndex = index;
        CurrentGun = Guns[static_cast<size_t>(index)];
        if (CurrentGun) CurrentGun->SetActive(true);
    }
}

void GunHanddle::SwitchGun() {
    switch (Settings().GetInt(keys::GunSelect)) {
        case 1: SwitchGun(0); break;
        case 2: SwitchGun(1); break;
        case 3: SwitchGun(2); break;
        // Steps on from the last gun put in hand: GunIndex 0 asks for index 1.
        default: SwitchGun(GunIndex + 1); break;
    }
}

void GunHanddle::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}
void GunHanddle::Zoom() {
    if (CurrentGun) CurrentGun->Zoom();
}
void GunHanddle::Reload() {
    if (CurrentGun) CurrentGun->Reload();
}
void GunHanddle::ZoomAdjust(int delta) {
    if (CurrentGun) CurrentGun->ZoomDelta(delta);
}
void GunHanddle::HoldBreath(int noiseMult) {
    if (CurrentGun && CurrentGun->FPSmotor) CurrentGun->FPSmotor->Holdbreath(static_cast<float>(noiseMult));
}

}  // namespace game
