/*
 * Picks the gun for the level at start and passes the player's commands on to it. The gun
 * reference and the visible objects are chosen separately from the same stored number, so Guns has
 * to be in the same order as Gun1 to Gun3.
 */
#include "player/change_weapon.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/fps_controller.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(ChangeWeapon, "ChangeWeapon");

void ChangeWeapon::fields(tg::Fields& f) {
    f("Gun1", Gun1);
    f("Gun2", Gun2);
    f("Gun3", Gun3);
    f("CurrentGun", CurrentGun);
    f("Guns", Guns);
}

namespace {
void Switch(const tg::Ref<tg::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void ChangeWeapon::Start() {
    const int g = Settings().GetInt(keys::GunSelect);
    // An index outside the list leaves CurrentGun as the scene loaded it.
    if (g >= 0 && g < static_cast<int>(Guns.size()))
        CurrentGun = Guns[static_cast<size_t>(g)];
    else
        tg::Log("ChangeWeapon: no gun in Guns for GunSelect " + std::to_string(g));
    switch (g) {
        case 0: Switch(Gun1, true); Switch(Gun2, false); Switch(Gun3, false); break;
        case 1: Switch(Gun2, true); Switch(Gun1, false); Switch(Gun3, false); break;
        case 2: Switch(Gun3, true); Switch(Gun2, false); Switch(Gun1, false); break;
        // Any other number leaves the three objects in the state they already have.
        default: break;
    }
}

void ChangeWeapon::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}
void ChangeWeapon::Zoom() {
    if (CurrentGun) CurrentGun->Zoom();
}
void ChangeWeapon::Reload() {
    if (CurrentGun) CurrentGun->Reload();
}
void ChangeWeapon::ZoomAdjust(int delta) {
    if (CurrentGun) CurrentGun->ZoomDelta(delta);
}
// Sets only the target value, and does nothing for a gun that has no look controller.
void ChangeWeapon::HoldBreath(int noiseMult) {
    if (CurrentGun && CurrentGun->FPSmotor) CurrentGun->FPSmotor->breathHolderValtarget = static_cast<float>(noiseMult);
}

}  // namespace game
