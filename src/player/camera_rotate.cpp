/*
 * Carries the object round its target in short straight sidesteps; a negative speed goes the other
 * way.
 */
#include "player/camera_rotate.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(Camera_Rotate, "Camera_Rotate");

void Camera_Rotate::fields(tg::Fields& f) {
    f("target", target);
    f("speed", speed);
}

void Camera_Rotate::Update() {
    if (!target) return;
    tg::Transform* t = transform();
    // Turning first sets the right axis square to the line of sight, so the sidestep follows the
    // circle.
    t->LookAt(target->transform()->position());
    t->Translate(tg::Vector3::right() * (static_cast<float>(speed) * Time().deltaTime));
}

}  // namespace game
