/*
 * Sets the same velocity on each rigid body found under the object, once at Start, replacing what
 * they had, so the parts set off together.
 */
#include "ballistics/ragdoll_force.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(RagdollForce, "RagdollForce");

void RagdollForce::fields(tg::Fields& f) { f("startingVelocity", startingVelocity); }

void RagdollForce::Start() {
    for (tg::RigidBody* body : gameObject()->GetComponentsInChildren<tg::RigidBody>())
        body->SetVelocity(startingVelocity);
}

}  // namespace game
