/*
 * Turns objects by pointing their transform at another object's position, and slows one named
 * animation state. A missing camera, target, body or state means that step is skipped.
 */
#include "animals/look_at.h"

#include "platform/anim/animation_player.h"
#include "platform/core/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(LookAtCamera, "LookAtCamera");
TG_REGISTER_COMPONENT(SmoothLookAt1, "SmoothLookAt1");
TG_REGISTER_COMPONENT(Animation, "Animation");

void LookAtCamera::fields(tg::Fields& f) {
    f("lookAtCamera", lookAtCamera);
    f("lookOnlyOnAwake", lookOnlyOnAwake);
}

void LookAtCamera::Start() {
    // A camera set in the scene wins; the main one is looked up once, here, ahead of the first
    // Face.
    if (!lookAtCamera) lookAtCamera = tg::Camera::main(engine());
    if (lookOnlyOnAwake) Face();
}

void LookAtCamera::Update() {
    if (!lookOnlyOnAwake) Face();
}

void LookAtCamera::Face() {
    if (lookAtCamera) transform()->LookAt(lookAtCamera->transform()->position());
}

void SmoothLookAt1::fields(tg::Fields& f) { f("target", target); }

void SmoothLookAt1::Start() {
    // Adds the rotation freeze to the constraints the body already has.
    if (auto* body = GetComponent<tg::RigidBody>()) body->constraints |= tg::FreezeRotation;
}

void SmoothLookAt1::LateUpdate() {
    if (target) transform()->LookAt(target->transform()->position());
}

void Animation::Update() {
    if (auto* player = GetComponent<tg::AnimationPlayer>()) {
        // Set anew each frame, so a speed written elsewhere lasts until the next Update at most.
        if (tg::AnimationState* state = player->FindState("Allosaurus_Attack01")) state->speed = 0.5f;
    }
}

}  // namespace game
