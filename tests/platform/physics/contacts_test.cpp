/*
 * Checks which collision and trigger callbacks reach which objects, and what they carry. Each test
 * builds a small scene, attaches a ContactLog to the objects of interest, runs frames and then
 * compares the recorded names with the exact list expected, so a missing call and a repeated one
 * both fail. The layer test has no log and judges by where the ball ends up.
 */
#include <map>
#include <string>

#include "physics_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"

namespace tg {
namespace {

// Records the names of the objects met, in call order. Only the latest collision is kept in full,
// so its details can be read after the run.
struct ContactLog : Behaviour {
    std::vector<std::string> entered, triggered;
    Collision last;
    void OnCollisionEnter(const Collision& c) override {
        entered.push_back(c.gameObject->name());
        last = c;
    }
    void OnTriggerEnter(Collider* other) override { triggered.push_back(other->name()); }
};

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, FirstContactOfAPairCallsBothObjectsOnce) {
    BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorLog = floor->gameObject()->AddComponent<ContactLog>();
    GameObject* crate = Make("crate", {0, 2, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<RigidBody>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    Frames(200);  // falls, lands, rests for seconds
    EXPECT_EQ(crateLog->entered, std::vector<std::string>{"floor"});
    EXPECT_EQ(floorLog->entered, std::vector<std::string>{"crate"});
    // Asserted, not just expected, because the next lines index the first contact.
    ASSERT_FALSE(crateLog->last.contacts.empty());
    EXPECT_NEAR(crateLog->last.contacts[0].normal.y, 1.0f, 0.05f);   // from the floor towards the crate
    EXPECT_NEAR(crateLog->last.contacts[0].point.y, 0.0f, 0.05f);
    // Each side gets the normal pointing towards itself, so the floor sees the same contact with
    // the sign turned round.
    EXPECT_NEAR(floorLog->last.contacts[0].normal.y, -1.0f, 0.05f);
    // The speed of approach, not the speed after landing: a fall of 1.5 m gives roughly 5.4 m/s
    // downwards.
    EXPECT_LT(crateLog->last.relativeVelocity.y, -1.0f);
    EXPECT_EQ(floorLog->last.rigidbody, crate->GetComponent<RigidBody>());
}

TEST_F(ContactTest, ABodyThatLeavesAndReturnsEntersAgain) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Make("ball", {0, 1, 0});
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<RigidBody>();
    auto* log = ball->AddComponent<ContactLog>();
    Frames(60);
    // Thrown up at 8 m/s the ball is away for about 2 * 8 / 9.81 = 1.6 s, or 82 frames, so 150
    // frames cover the second landing.
    rb->SetVelocity({0, 8, 0});
    Frames(150);
    EXPECT_EQ(log->entered.size(), 2u);
}

TEST_F(ContactTest, ChildCollidersOfABodyReportToTheirObjectAndTheBodysObject) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = Make("deer", {0, 1, 0});
    root->AddComponent<RigidBody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    // The root has the body but no collider, and the child has the collider but no body; one
    // contact must still be reported to both.
    GameObject* legs = Make("legs", {0, 0.5f, 0}, root->transform());
    legs->AddComponent<BoxCollider>();
    auto* legLog = legs->AddComponent<ContactLog>();
    Frames(100);
    EXPECT_EQ(rootLog->entered, std::vector<std::string>{"floor"});
    EXPECT_EQ(legLog->entered, std::vector<std::string>{"floor"});
}

TEST_F(ContactTest, TriggersReportOnTriggerEnterOnBothSidesAndPushNothing) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->isTrigger = true;
    zone->Refresh();
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    GameObject* ball = Make("ball", {0, 5, 0});
    ball->AddComponent<SphereCollider>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    ball->AddComponent<RigidBody>();
    Frames(100);
    EXPECT_EQ(zoneLog->triggered, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog->triggered, std::vector<std::string>{"zone"});
    EXPECT_TRUE(ballLog->entered.empty());
    // Two seconds of free fall cover nearly 20 m, so a ball that started at 5 and was not held up
    // is well below this.
    EXPECT_LT(ball->transform()->position().y, -5.0f);  // fell straight through
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->gameObject()->SetLayer(8);
    GameObject* ball = Make("ball", {0, 1, 0});
    ball->SetLayer(9);
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<RigidBody>();
    // Neither layer is ignored by itself; it is the pair that is switched off.
    world().IgnoreLayerCollision(8, 9);
    Frames(60);
    EXPECT_LT(ball->transform()->position().y, -2.0f);
}

}  // namespace
}  // namespace tg
