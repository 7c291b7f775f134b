/*
 * Puts RagdollForce on the root of a two-body hierarchy and checks that the root and its child
 * both move at startingVelocity after a few frames.
 */
#include <gtest/gtest.h>

#include "ballistics/ragdoll_force.h"
#include "ballistics_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game::testing {
namespace {

using tg::Vector3;

TEST_F(BallisticsFixture, RagdollForceStartsEveryBodyOfTheDeadBodyMoving) {
    tg::GameObject* body = Make("Body");
    tg::GameObject* leg = Make("Leg", body);
    // Two units apart with radius 0.2, the spheres cannot touch and change each other's velocity.
    leg->transform()->SetLocalPosition({0, 0, 2});
    tg::RigidBody* bodies[] = {body->AddComponent<tg::RigidBody>(), leg->AddComponent<tg::RigidBody>()};
    for (tg::RigidBody* rb : bodies) {
        // Gravity would alter y and break the exact comparison below.
        rb->useGravity = false;
        rb->gameObject()->AddComponent<tg::SphereCollider>()->radius = 0.2f;
    }
    body->AddComponent<RagdollForce>()->startingVelocity = {1, 2, 3};
    Step(3);
    for (tg::RigidBody* rb : bodies) EXPECT_EQ(rb->velocity(), Vector3(1, 2, 3));
    EXPECT_GT(body->transform()->position().z, 0.0f);
}

}  // namespace
}  // namespace game::testing
