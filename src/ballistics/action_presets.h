#pragma once
// The four ways of filming a shot. Each answers the bullet's reports by steering the director; every
// report applies the preset's own steps only while its guard holds, then the base record (what was seen
// or struck). Positions below: B the bullet's position, F and R its forward and right directions, P the
// reported point.
//
//   AP_BulletFollowPreset  takes the screen as soon as a target is seen at the first update, rides with
//                          the bullet at 0.1 (1 unit from it once a target shows in flight), cuts beside
//                          the strike aiming at the struck zone while time sinks towards 0.05 for 3.2 s.
//   AP_FastHit             takes the screen only at the strike, standing where the last flight-time
//                          sighting put it, at 0.2 for 3 s.
//   AP_HitSlowPreset       takes the screen when a target shows in flight, rides behind and to the right
//                          of the bullet at 0.08, holds its view through the strike at 0.1.
//   AP_SlowHitPreset       takes the screen when a target shows in flight, waits beyond the target and
//                          watches the bullet come in at 0.08, then holds at 0.1.
#include "ballistics/as_action_preset.h"

namespace game {

class AP_BulletFollowPreset : public AS_ActionPreset {
public:
    void Shoot(tg::GameObject* bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
};

// The three presets that wait for a sighting or the strike differ only in how slow time runs then and
// where the camera goes when a target shows in flight. At the first sighting (unless the director is
// already busy) the camera jumps beside and behind the bullet and time sinks towards `sightedSlow` for
// 10 s; at the strike (unless one was already filmed) it lets go of every object, films for 3 s and time
// drops to `strikeSlow` at once, the follow mode switched on first where `followAtStrike`.
class AP_WaitingPreset : public AS_ActionPreset {
public:
    void Shoot(tg::GameObject* bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;

protected:
    AP_WaitingPreset(float sightedSlow, float strikeSlow, bool followAtStrike);

private:
    float sightedSlow_;
    float strikeSlow_;
    bool followAtStrike_;
};

class AP_FastHit : public AP_WaitingPreset {
public:
    AP_FastHit() : AP_WaitingPreset(0.5f, 0.2f, true) {}
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
};

class AP_HitSlowPreset : public AP_WaitingPreset {
public:
    AP_HitSlowPreset() : AP_WaitingPreset(0.5f, 0.1f, true) {}
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
};

class AP_SlowHitPreset : public AP_WaitingPreset {
public:
    AP_SlowHitPreset() : AP_WaitingPreset(0.1f, 0.1f, false) {}
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, tg::Vector3 point) override;
};

}  // namespace game
