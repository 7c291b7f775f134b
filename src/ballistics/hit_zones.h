#pragma once
// The routing zones. Each OnHit: damage the health component on RootObject (when it has the right one)
// and apply the zone's level-clock bonus after that call, then the hit sound, then the base decay effect.
//
//   zone        health   damage        bonus after the damage call
//   Hit_Body    Status5  Damage        -
//   Hit_Head    Status5  3 x Damage    -
//   Hit_Body1   Status1  Damage        TimerClass3 clock +4 s, min
//   Hit_Body2   Status1  Damage        TimerClass4 clock +4 s, min
//   Hit_Body3   Status1  Damage        TimerClass6 clock +4 s, min
//   Hit_Body4   Status1  Damage        TimerClass7 clock +2 s, min
//   Hit_Body5   Status1  Damage        TimerClass8 clock +2 s, min
//   Hit_Normal  -        -             -              (scenery: sound and decay effect only)
//
// The bonus comes whenever the health component is there, even if the animal is already dead.
#include "ballistics/as_bullet_hiter.h"

namespace game {

class Hit_Body : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Head : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Body1 : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Body2 : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Body3 : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Body4 : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Body5 : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Normal : public AS_BulletHiter {
public:
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
