/*
 * Probes a generated terrain with physics rays and checks that its heights, collider and trees
 * agree. Each test builds its ground through MakeTerrain, then compares the terrain's own answers
 * with what the rays hit or with a second terrain. The heights depend on the seed, and a changed
 * seed is followed by Generate before they are compared again.
 */
#include "physics_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/terrain.h"

namespace tg {
namespace {

using TerrainTest = PhysicsFixture;

Terrain* MakeTerrain(Engine& e, Vector3 at, float treeDensity) {
    GameObject* o = e.CreateGameObject("Terrain");
    o->SetTag("scene");
    o->transform()->SetPosition(at);
    e.BeginConstruction();  // fields first, then Awake, as a scene load does
    auto* t = o->AddComponent<Terrain>();
    t->sizeX = 100;
    t->sizeZ = 80;
    t->heightScale = 20;
    t->resolution = 65;
    t->seed = 3;
    t->treeDensity = treeDensity;
    e.EndConstruction();
    return t;
}

TEST_F(TerrainTest, ColliderSurfaceMatchesSampleHeight) {
    // With 100 by 80 m of ground this corner centres it on the origin, so the four points below
    // all lie on it, two of them near an edge.
    Terrain* t = MakeTerrain(*engine, {-50, 5, -40}, 0);
    ASSERT_EQ(t->resolutionX(), 65);
    EXPECT_GT(t->maxHeight() - t->minHeight(), 2.0f);  // hills, not a plane
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-49, 0, 39}, Vector3{13.3f, 0, -7.7f}, Vector3{45, 0, 20}}) {
        RaycastHit hit;
        ASSERT_TRUE(world().Raycast({p.x, 100, p.z}, {0, -1, 0}, hit)) << p.x;
        EXPECT_NEAR(hit.point.y, t->SampleHeight(p), 0.01f) << p.x << "," << p.z;
        EXPECT_EQ(hit.collider, t->GetComponent<TerrainCollider>());
        EXPECT_GT(hit.normal.y, 0.0f);
    }
}

TEST_F(TerrainTest, SameSeedSameGround) {
    Terrain* a = MakeTerrain(*engine, {0, 0, 0}, 0);
    Terrain* b = MakeTerrain(*engine, {0, 0, 0}, 0);
    EXPECT_EQ(a->heights(), b->heights());
    b->seed = 4;
    b->Generate();
    EXPECT_NE(a->heights(), b->heights());
}

TEST_F(TerrainTest, TreesStandOnTheGroundAndStopRays) {
    Terrain* t = MakeTerrain(*engine, {-50, 0, -40}, 20);  // 20 a hectare over 0.8 ha
    ASSERT_EQ(t->trees().size(), 16u);
    Frames(1);
    for (const TreeInstance& tree : t->trees()) {
        EXPECT_NEAR(tree.position.y, t->SampleHeight(tree.position), 1e-4f);
        RaycastHit hit;
        // From 5 m to the side and 1 m above the root, a ray along +x meets the trunk's near face,
        // at the tree's x less its radius.
        Vector3 from = tree.position + Vector3{-5, 1.0f, 0};
        ASSERT_TRUE(world().Raycast(from, {1, 0, 0}, hit, 10));
        EXPECT_TRUE(hit.collider->CompareTag("scene"));
        EXPECT_NEAR(hit.point.x, tree.position.x - tree.radius, 0.05f);
    }
}

}  // namespace
}  // namespace tg
