/*
 * Turns a bullet's strike on a zone into damage, extra time on a level clock, and a sound. The
 * health type and the clock are template arguments of DamageRoot and AddBonus, so the zones share
 * one sequence and differ in those types and a few numbers. The clocks are static members, so a
 * bonus needs no reference to a timer object.
 */
#include "ballistics/hit_zones.h"

#include "ballistics/animal_health.h"
#include "ballistics/as_bullet.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(Hit_Body, "Hit_Body");
TG_REGISTER_COMPONENT(Hit_Head, "Hit_Head");
TG_REGISTER_COMPONENT(Hit_Body1, "Hit_Body1");
TG_REGISTER_COMPONENT(Hit_Body2, "Hit_Body2");
TG_REGISTER_COMPONENT(Hit_Body3, "Hit_Body3");
TG_REGISTER_COMPONENT(Hit_Body4, "Hit_Body4");
TG_REGISTER_COMPONENT(Hit_Body5, "Hit_Body5");
TG_REGISTER_COMPONENT(Hit_Normal, "Hit_Normal");

namespace {

// Damages the Health component on the zone's root; true when the root carries one (the bonus follows
// then, dead or alive).
template <class Health>
bool DamageRoot(const AS_BulletHiter& zone, int damage) {
    // A zone with no RootObject, or a root without this Health type, gives false: no damage is
    // dealt and the caller skips the bonus.
    tg::GameObject* root = zone.RootObject.get();
    Health* health = root ? root->GetComponent<Health>() : nullptr;
    if (!health) return false;
    health->ApplyDamage(damage);
    return true;
}

template <class Clock>
void AddBonus(float seconds) {
    // Added to the clock rather than set, so bonuses pile up: two strikes worth 4 s each add 8 s.
    Clock::myTimer += seconds;
    Clock::min = true;
}

}  // namespace

void Hit_Body::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    DamageRoot<Status5>(*this, bullet.Damage);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Head::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    // DamageOf in bullet_cam_spawner.cpp repeats this factor to predict kills, so change both
    // together.
    DamageRoot<Status5>(*this, 3 * bullet.Damage);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body1::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    if (DamageRoot<Status1>(*this, bullet.Damage)) AddBonus<TimerClass3Shared>(4.0f);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body2::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    if (DamageRoot<Status1>(*this, bullet.Damage)) AddBonus<TimerClass4Shared>(4.0f);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body3::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    if (DamageRoot<Status1>(*this, bullet.Damage)) AddBonus<TimerClass6Shared>(4.0f);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body4::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    // The bonus hangs on the component being found, not on hp, so three strikes on one root add 6
    // s even if the first one kills.
    if (DamageRoot<Status1>(*this, bullet.Damage)) AddBonus<TimerClass7Shared>(2.0f);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body5::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    if (DamageRoot<Status1>(*this, bullet.Damage)) AddBonus<TimerClass8Shared>(2.0f);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Normal::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game
