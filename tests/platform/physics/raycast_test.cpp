#include <algorithm>

#include "physics_fixture.h"
#include "platform/core/game_object.h"

namespace tg {
namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, NearestHitReportsPointNormalDistanceAndOwner) {
    Box("far", {0, 0, 20}, {2, 2, 2});
    BoxCollider* nearBox = Box("near", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 5}, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_EQ(hit.transform, nearBox->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.5f));
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

TEST_F(RaycastTest, BulletMaskSkipsExactlyItsFiveLayers) {
    // One box per layer, side by side; a ray down each column.
    for (int layer = 0; layer < 32; ++layer) {
        BoxCollider* b = Box("layer" + std::to_string(layer), {layer * 3.0f, 0, 0}, {1, 1, 1});
        b->gameObject()->SetLayer(layer);
    }
    const int ignoreWalkThru = -738197525;
    for (int layer = 0; layer < 32; ++layer) {
        bool skipped = layer == 2 || layer == 4 || layer == 26 || layer == 27 || layer == 29;
        RaycastHit hit;
        bool found = world().Raycast({layer * 3.0f, 10, 0}, {0, -1, 0}, hit, 100, ignoreWalkThru);
        EXPECT_EQ(found, !skipped) << "layer " << layer;
        bool defaultFound = world().Raycast({layer * 3.0f, 10, 0}, {0, -1, 0}, hit);
        EXPECT_EQ(defaultFound, layer != kIgnoreRaycastLayer) << "layer " << layer;
    }
}

// An animal: a moving root with a body and a head collider on children, as hit zones are built.
struct Animal {
    GameObject* root;
    BoxCollider* body;
    SphereCollider* head;
};

Animal MakeAnimal(PhysicsFixture& f, GameObject* root, bool withBody) {
    Animal a{root, nullptr, nullptr};
    if (withBody) root->AddComponent<RigidBody>()->useGravity = false;
    GameObject* body = root->engine().CreateGameObject("Body", root->transform());
    body->transform()->SetLocalPosition({0, 1, 0});
    a.body = body->AddComponent<BoxCollider>();
    a.body->size = {0.8f, 0.8f, 1.6f};
    GameObject* head = root->engine().CreateGameObject("Head", root->transform());
    head->transform()->SetLocalPosition({0, 1.5f, 0.7f});
    a.head = head->AddComponent<SphereCollider>();
    a.head->radius = 0.25f;
    (void)f;
    return a;
}

class MovingAnimal : public RaycastTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovingAnimal, RaycastAllFindsHeadAndBodyWhereTheTransformJustMoved) {
    GameObject* root = Make("Deer", {0, 0, 0});
    Animal deer = MakeAnimal(*this, root, GetParam());
    Frames(2);
    // Walk it in this frame, then shoot along its new line before any physics step.
    root->transform()->SetPosition({30, 0, 5});
    root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // now faces +x: head at x = 30.7
    std::vector<RaycastHit> hits = world().RaycastAll({20, 1.3f, 5}, {1, 0, 0}, 50);
    std::vector<Collider*> struck;
    for (auto& h : hits) struck.push_back(h.collider);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_NE(std::find(struck.begin(), struck.end(), deer.head), struck.end());
    EXPECT_NE(std::find(struck.begin(), struck.end(), deer.body), struck.end());
    for (auto& h : hits) {
        if (h.collider == deer.head) {
            EXPECT_NEAR(h.point.x, 30.7f - 0.15f, 0.01f);  // the chord at 0.2 below its centre
        } else if (h.collider == deer.body) {
            EXPECT_NEAR(h.point.x, 30.0f - 0.8f, 0.01f);
        }
        EXPECT_EQ(h.transform, GetParam() ? root->transform() : h.collider->transform());
    }
    // Nothing is left where the animal stood.
    EXPECT_TRUE(world().RaycastAll({-10, 1.3f, 0}, {1, 0, 0}, 20).empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBody, MovingAnimal, ::testing::Bool());

TEST_F(RaycastTest, RaycastAllKeepsOneHitPerColliderAndRespectsItsLayer) {
    auto* mesh = Make("ground", {0, 0, 0})->AddComponent<MeshCollider>();
    mesh->SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    GameObject* root = Make("Deer", {0, 0, 0});
    Animal deer = MakeAnimal(*this, root, true);
    deer.head->gameObject()->SetLayer(4);
    // Straight down through the head, the body and the mesh (its diagonal: two triangles, one collider).
    std::vector<RaycastHit> hits = world().RaycastAll({0, 5, 0.7f}, {0, -1, 0}, 10, kAllLayers);
    EXPECT_EQ(hits.size(), 3u);
    hits = world().RaycastAll({0, 5, 0.7f}, {0, -1, 0}, 10, -738197525);
    ASSERT_EQ(hits.size(), 2u);
    for (auto& h : hits) EXPECT_NE(h.collider, deer.head);
}

TEST_F(RaycastTest, TriggersAreSeenUnlessLeftOut) {
    BoxCollider* zone = Box("zone", {0, 0, 5}, {2, 2, 2});
    zone->isTrigger = true;
    zone->Refresh();
    RaycastHit hit;
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kDefaultRaycastLayers, QueryTriggers::Ignore));
    world().queriesHitTriggers = false;
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, DisabledAndDestroyedCollidersAreGone) {
    BoxCollider* a = Box("a", {0, 0, 5}, {1, 1, 1});
    BoxCollider* b = Box("b", {0, 0, 8}, {1, 1, 1});
    RaycastHit hit;
    a->enabled = false;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, b);
    engine->Destroy(b->gameObject());
    Frames(1);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    a->enabled = true;
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// A bullet-like body crossing 30 m per step still finds a wall 0.1 m thick: one ray per step over the
// stretch it just flew.
struct RayStepper : Behaviour {
    Vector3 last;
    bool first = true;
    Collider* found = nullptr;
    void FixedUpdate() override {
        Vector3 now = transform()->position();
        if (!first && !found) {
            RaycastHit hit;
            Vector3 d = now - last;
            if (Physics(*this)->Raycast(last, d, hit, d.magnitude(), -738197525)) found = hit.collider;
        }
        first = false;
        last = now;
    }
};

TEST_F(RaycastTest, FastBodyFindsThinWallWithOneRayPerStep) {
    BoxCollider* wall = Box("wall", {0, 0, 517.3f}, {4, 4, 0.1f});
    GameObject* shot = Make("bullet", {0, 0, 0});
    auto* rb = shot->AddComponent<RigidBody>();
    rb->useGravity = false;
    rb->SetVelocity({0, 0, 1500});
    auto* stepper = shot->AddComponent<RayStepper>();
    for (int i = 0; i < 30 && !stepper->found; ++i) Frames(1);
    EXPECT_EQ(stepper->found, wall);
    EXPECT_GT(shot->transform()->position().z, 517.3f);  // it flew through: only the ray saw the wall
}

// Consecutive rays that meet exactly on a face (one ends on it, the next starts on it) still strike it.
TEST_F(RaycastTest, AFaceExactlyAtTheEndOfARayIsStruck) {
    BoxCollider* wall = Box("wall", {0, 0, 10.5f}, {4, 4, 1});  // near face at z = 10
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 6}, {0, 0, 1}, hit, 4.0f));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_LE(hit.distance, 4.0f);
    auto all = world().RaycastAll({0, 0, 6}, {0, 0, 1}, 4.0f);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_LE(all[0].distance, 4.0f);
    EXPECT_FALSE(world().Raycast({0, 0, 6}, {0, 0, 1}, hit, 3.99f));
}

}  // namespace
}  // namespace tg
