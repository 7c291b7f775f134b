#pragma once
// Props that turn by themselves, each frame by a rate x the frame time (so they stand still at time scale 0).
//   Rotate        about its own downward axis (a windmill, a signboard on a post).
//   duck_falingg  about its own forward axis at 70 degrees per second (a shot bird tumbling).
//   RotateGrenade about its own right axis; on its first contact it leaves a copy of `explosion` at the
//                 contact point, up along the contact normal, and removes itself.
#include "platform/core/component.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
struct Collision;
}

namespace game {

class Rotate : public tg::Behaviour {
public:
    float rotSpeed = 60.0f;  // degrees per second
    void fields(tg::Fields& f) override;
    void Update() override;
};

class duck_falingg : public tg::Behaviour {
public:
    void Update() override;
};

class RotateGrenade : public tg::Behaviour {
public:
    tg::TemplateRef explosion;
    float rotationSpeed = 100.0f;  // degrees per second
    void fields(tg::Fields& f) override;
    void Update() override;
    void OnCollisionEnter(const tg::Collision& c) override;

private:
    bool exploded_ = false;
};

}  // namespace game
