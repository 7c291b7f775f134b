/*
 * Start records the rest orientation, and each Update shrinks the recoil before HoldView writes
 * the rotation.
 */
#include "player/mouse_looking.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(MouseLooking, "MouseLooking");

void MouseLooking::fields(tg::Fields& f) {
    LookFields(f);
    f("touch", touch);
}

void MouseLooking::Start() {
    // Keeps physics from turning the body; other constraints stay set.
    if (auto* body = GetComponent<tg::RigidBody>()) body->constraints |= tg::FreezeRotation;
    originalRotation = transform()->localRotation();
}

void MouseLooking::Update() {
    // A kick of 10 degrees becomes 9.5, then 9.025.
    stunY += (0.0f - stunY) / 20.0f;
    HoldView(*transform());
}

}  // namespace game
