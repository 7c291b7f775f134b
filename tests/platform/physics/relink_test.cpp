#include <functional>

#include "physics_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world_impl.h"

namespace tg {
namespace {

// The physics step walks every collider's parents and scales only when the object tree changed.
class RelinkTest : public PhysicsFixture {
protected:
    RelinkTest() {
        Box("ground", {0, -0.5f, 0}, {50, 1, 50});
        body = Make("Crate", {0, 3, 0});
        body->AddComponent<RigidBody>();
        Box("Part", {0, 3, 0}, {1, 1, 1}, body->transform());
        mover = Box("Mover", {5, 1, 0}, {1, 1, 1});
        spare = Make("Spare", {-5, 1, 0});
        Frames(2);
    }
    uint64_t passes() { return world().impl().linkPasses; }
    uint64_t ownerWalks() { return world().impl().ownerWalks; }

    GameObject* body = nullptr;
    BoxCollider* mover = nullptr;
    GameObject* spare = nullptr;
};

TEST_F(RelinkTest, AnUnchangedTreeLinksNothing) {
    uint64_t before = passes();
    for (int i = 0; i < 20; ++i) {
        // Moves and rotations are poses, not tree changes; neither is a size set to what it was.
        mover->transform()->SetPosition({5, 1, 0.1f * static_cast<float>(i)});
        mover->transform()->Rotate({0, 5, 0});
        mover->transform()->SetLocalScale({1, 1, 1});
        RaycastHit hit;
        EXPECT_TRUE(world().Raycast({5, 5, 0.1f * static_cast<float>(i)}, {0, -1, 0}, hit));
        Frames(1);
    }
    EXPECT_EQ(passes(), before);
    // The moved collider still followed its transform, and the body still fell onto the ground.
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({5, 5, 1.9f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mover);
    EXPECT_LT(body->transform()->position().y, 3.0f);
}

TEST_F(RelinkTest, EachTreeChangeLinksOnce) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"add a collider", [&] { spare->AddComponent<SphereCollider>(); }},
        {"add a body", [&] { spare->AddComponent<RigidBody>()->isKinematic = true; }},
        {"remove an object", [&] { engine->Destroy(spare); }},
        {"reparent", [&] { mover->transform()->SetParent(body->transform()); }},
        {"unparent", [&] { mover->transform()->SetParent(nullptr); }},
        {"disable", [&] { mover->enabled = false; }},
        {"enable", [&] { mover->enabled = true; }},
        {"deactivate", [&] { mover->gameObject()->SetActive(false); }},
        {"activate", [&] { mover->gameObject()->SetActive(true); }},
        {"scale", [&] { mover->transform()->SetLocalScale({2, 2, 2}); }},
        {"scale a parent", [&] { body->transform()->SetLocalScale({1, 0.5f, 1}); }},
    };
    for (const Case& c : cases) {
        uint64_t before = passes();
        c.change();
        Frames(2);  // removals take effect at the end of a frame
        EXPECT_GT(passes(), before) << c.name;
        uint64_t after = passes();
        Frames(3);
        EXPECT_EQ(passes(), after) << c.name << ": linked again with nothing changed";
    }
}

TEST_F(RelinkTest, AScaleChangeEveryFrameRereadsScalesButFindsNoBodiesAgain) {
    // An animated joint that breathes: its scale changes every frame, its place in the tree never.
    const uint64_t walks = ownerWalks(), before = passes();
    for (int i = 0; i < 10; ++i) {
        mover->transform()->SetLocalScale({1, 1.0f + 0.1f * static_cast<float>(i + 1), 1});
        Frames(1);
    }
    EXPECT_EQ(ownerWalks(), walks);
    EXPECT_GE(passes(), before + 10);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f + 0.5f * 2.0f, 1e-3f);  // the last scale, 2 m tall from y = 1
}

TEST_F(RelinkTest, AScaleChangeResizesTheCollider) {
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    mover->transform()->SetLocalScale({1, 3, 1});
    Frames(1);
    ASSERT_TRUE(world().Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(RelinkTest, ALayerChangeAfterALongStillSpellReachesThePairFilter) {
    // Layers are read again only when some layer changed: the change must still reach the pair filter.
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        BoxCollider* floor = Box("Floor", {40, -0.5f, 0}, {4, 1, 4});
        floor->gameObject()->SetLayer(8);
        world().IgnoreLayerCollision(8, 9);
        GameObject* ball = Make("Ball", {40, 0.5f, 0});
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<RigidBody>();
        Frames(static_cast<int>(1.0f / dt), dt);  // a second at rest on the floor
        EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << dt;
        ball->SetLayer(9);
        Frames(static_cast<int>(1.0f / dt), dt);
        EXPECT_LT(ball->transform()->position().y, -1.0f) << dt;
        engine->Destroy(floor->gameObject());
        engine->Destroy(ball);
        Frames(1, dt);
    }
}

TEST_F(RelinkTest, APartIsPlacedAgainstWhereItsBodyIsInTheSameStep) {
    // Bodies are brought to their transforms before their parts in the one pass over the colliders.
    struct Case {
        const char* name;
        std::function<Collider*()> change;  // the part the ray must meet, after the body moved to z = 10
        float top;                          // where the ray down at z = 10 meets it
    };
    const Case cases[] = {
        {"the part moves with it", [&] { return body->GetComponentInChildren<BoxCollider>(); }, 3.5f},
        {"the part is rescaled",
         [&] {
             auto* part = body->GetComponentInChildren<BoxCollider>();
             part->transform()->SetLocalScale({1, 3, 1});
             return part;
         },
         4.5f},
        {"a new part",
         [&] {
             BoxCollider* extra = Box("Extra", {0, 6, 10}, {1, 1, 1}, body->transform());
             return extra;
         },
         6.5f},
    };
    body->GetComponent<RigidBody>()->isKinematic = true;
    for (const Case& c : cases) {
        body->transform()->SetPosition({0, 3, 0});
        Frames(2);
        body->transform()->SetPosition({0, 3, 10});
        Collider* part = c.change();
        Frames(1);
        RaycastHit hit;
        ASSERT_TRUE(world().Raycast({0, 10, 10}, {0, -1, 0}, hit)) << c.name;
        EXPECT_EQ(hit.collider, part) << c.name;
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f) << c.name;
    }
}

}  // namespace
}  // namespace tg
