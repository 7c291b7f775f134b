/*
 * Drives two kinds of animal spawner frame by frame: keepers that hold one animal per numbered
 * origin, and an area spawner that tops up a tagged population on a timer. A test builds templates
 * and origins as ordinary scene objects, steps the engine, then reads the keeper's slots or counts
 * objects by tag. Since a template is itself a tagged scene object, it is part of those counts.
 * Removal takes effect at the end of a frame, so the replacement tests depend on how many steps
 * lie between a kill and a check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "animal_test_support.h"
#include "animals/slot_keeper.h"
#include "animals/spawner.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/template_ref.h"

namespace game {
namespace {

using tg::Vector3;

class SpawnersTest : public testing::GameFixture {
protected:
    // A scene object used as the template: copied with its tag.
    tg::TemplateRef Template(const std::string& name, const std::string& tag = "Animal") {
        // The template is a live object carrying the tag, so Tagged() counts it along with its
        // copies. It stands at (500, 0, 500), far from the positions the tests expect of a spawned
        // animal.
        tg::GameObject* o = Make(name);
        o->SetTag(tag);
        o->transform()->SetPosition({500, 0, 500});
        tg::TemplateRef ref;
        ref.object = o;
        return ref;
    }
    tg::GameObject* Origin(int n, Vector3 at) {
        tg::GameObject* o = Make("Enemy_Origin_pt" + std::to_string(n));
        o->transform()->SetPosition(at);
        return o;
    }
    int Tagged(const std::string& tag) { return static_cast<int>(engine().FindGameObjectsWithTag(tag).size()); }
};

TEST_F(SpawnersTest, AKilledSlotAnimalIsReplacedOnceAtItsOriginTheFrameAfter) {
    const Vector3 at[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    // Origins are numbered from 1 while slots are indexed from 0: slot 0 belongs to
    // Enemy_Origin_pt1 at (1, 0, 1).
    for (int n = 1; n <= 3; ++n) Origin(n, at[n - 1]);
    auto* keeper = Make("Keeper")->AddComponent<Enemy_Instantiate_me>();
    for (int i = 0; i < 3; ++i) keeper->enemy[static_cast<size_t>(i)] = Template("Deer" + std::to_string(i));
    Step();
    ASSERT_EQ(keeper->made(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(keeper->enemyIns[static_cast<size_t>(i)]);
        EXPECT_EQ(keeper->enemyIns[static_cast<size_t>(i)]->transform()->position(), at[i]);
        EXPECT_EQ(keeper->enemyIns[static_cast<size_t>(i)]->name(), "Deer" + std::to_string(i));
    }
    // Kept as raw pointers for comparing identity later: the untouched slots must still hold these
    // very objects, not fresh copies at the same place.
    tg::GameObject* first = keeper->enemyIns[0].get();
    tg::GameObject* third = keeper->enemyIns[2].get();

    // The second slot's origin has moved since: its current position counts.
    engine().Find("Enemy_Origin_pt2")->transform()->SetPosition({7, 0, 7});
    engine().Destroy(keeper->enemyIns[1].get());
    Step();  // removed at the end of this frame
    EXPECT_FALSE(keeper->enemyIns[1]);
    Step();
    ASSERT_TRUE(keeper->enemyIns[1]);
    EXPECT_EQ(keeper->enemyIns[1]->transform()->position(), (Vector3{7, 0, 7}));
    EXPECT_EQ(keeper->enemyIns[0].get(), first);
    EXPECT_EQ(keeper->enemyIns[2].get(), third);
    // Ten more frames must add nothing: three first animals and one replacement make 4.
    Step(10);
    EXPECT_EQ(keeper->made(), 4);
}

TEST_F(SpawnersTest, ASlotWithoutItsOriginIsSkippedWithOneLineAndTheOthersWork) {
    testing::LogRecorder log;
    Origin(1, {1, 0, 1});
    Origin(2, {2, 0, 2});
    Origin(4, {4, 0, 4});
    Origin(5, {5, 0, 5});  // no third origin
    auto* keeper = Make("Keeper")->AddComponent<Enemy_Instantiate_me1>();
    for (int i = 0; i < 5; ++i) keeper->enemy[static_cast<size_t>(i)] = Template("Boar" + std::to_string(i));
    Step(30);
    EXPECT_EQ(keeper->made(), 4);
    // Index 2 is the slot of the absent Enemy_Origin_pt3. The gap does not shift the slots after
    // it, as index 4 still stands at the fifth origin.
    EXPECT_FALSE(keeper->enemyIns[2]);
    EXPECT_EQ(keeper->enemyIns[4]->transform()->position(), (Vector3{5, 0, 5}));
    EXPECT_EQ(log.Count("Enemy_Origin_pt3"), 1);
    // Thirty frames with the slot empty leave one line in total, so the message is not repeated
    // and nothing else is logged.
    EXPECT_EQ(static_cast<int>(log.lines.size()), 1);
}

TEST_F(SpawnersTest, TheAreaSpawnerTopsUpOneAnimalPerIntervalAndNotBeforeTheFirstInterval) {
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        testing::LogRecorder log;
        tg::GameObject* at = Make("SpawnPoint");
        at->transform()->SetPosition({0, 2, 0});
        auto* spawner = at->AddComponent<Spawner>();
        // Objects of the first pass stay in the scene during the second, so each frame rate gets
        // its own tag to keep the counts apart.
        const std::string tag = dt < 0.05f ? "Wolf60" : "Wolf10";
        spawner->Objectman = Template("Wolf", tag);  // the template itself is the one wolf already there
        spawner->enemyCount = 3;
        spawner->timeSpawn = 1.0f;
        spawner->radiun = 5;
        const float start = time().time;
        std::vector<float> spawned;
        int last = Tagged(tag);
        // Runs for about four seconds, long enough for a further interval after the second spawn,
        // so a spawner that ignored its limit would be caught.
        for (int i = 0; i < static_cast<int>(4.0f / dt); ++i) {
            Step(1, dt);
            const int now = Tagged(tag);
            EXPECT_LE(now - last, 1);
            if (now > last) spawned.push_back(time().time - start);
            last = now;
        }
        // The limit of 3 includes the template, which leaves room for two spawns.
        ASSERT_EQ(spawned.size(), 2u);
        EXPECT_GT(spawned[0], 1.0f);
        // The spawn may come up to two frames after the interval: by about 1.033 s at 60 fps, by
        // 1.2 s at 10 fps.
        EXPECT_LE(spawned[0], 1.0f + 2 * dt + 1e-4f);
        EXPECT_GT(spawned[1] - spawned[0], 1.0f);
        EXPECT_EQ(Tagged(tag), 3);
        // No terrain here: each spawn says so and lands 101 m above its candidate (twice the height up).
        EXPECT_EQ(log.Count("No Terrain"), 2);
        for (tg::GameObject* w : engine().FindGameObjectsWithTag(tag)) {
            // The template carries the tag too, but stands at x = z = 500 and would fail the range
            // checks below.
            if (w == spawner->Objectman.object.get()) continue;
            // The spawner stands at height 2, which doubled gives 4; adding 101 puts the animal at
            // 105.
            EXPECT_FLOAT_EQ(w->transform()->position().y, 4.0f + 101.0f);
            EXPECT_LE(std::fabs(w->transform()->position().x), 5.0f);
            EXPECT_LE(std::fabs(w->transform()->position().z), 5.0f);
        }
    }
}

TEST_F(SpawnersTest, NothingIsSpawnedWithACountOfZeroOrWhileTimeStandsStill) {
    // enemyCount is left at its default here, and no fox may appear beside the template.
    auto* none = Make("None")->AddComponent<Spawner>();
    none->Objectman = Template("Fox", "Fox");
    none->timeSpawn = 0.1f;
    auto* frozen = Make("Frozen")->AddComponent<Spawner>();
    frozen->Objectman = Template("Hare", "Hare");
    frozen->enemyCount = 5;
    frozen->timeSpawn = 0.1f;
    Step();
    time().timeScale = 0.0f;
    // With a time scale of 0 these frames add no game time, so the 0.1 s interval cannot run out
    // and the template stays the one hare.
    Step(120);
    EXPECT_EQ(Tagged("Hare"), 1);
    time().timeScale = 1.0f;
    Step(120);
    EXPECT_EQ(Tagged("Fox"), 1);
    EXPECT_GT(Tagged("Hare"), 1);
}

TEST_F(SpawnersTest, OnTerrainAnAnimalLandsOneMetreAboveTheFirstSurfaceBelow) {
    tg::GameObject* ground = Make("Terrain");
    ground->transform()->SetPosition({-50, 0, -50});
    auto* terrain = ground->AddComponent<tg::Terrain>();
    terrain->sizeX = terrain->sizeZ = 100.0f;
    terrain->resolution = 33;
    terrain->heightScale = 6.0f;
    tg::GameObject* roof = Make("Roof");
    roof->transform()->SetPosition({20, 30, 20});
    // The box is 1 m thick and centred at height 30, so its top is at 30.5 and an animal lands at
    // 31.5.
    roof->AddComponent<tg::BoxCollider>()->size = {4, 1, 4};
    Step();
    auto* spawner = Make("Spawner")->AddComponent<Spawner>();
    EXPECT_NEAR(spawner->TerrainFloor({-10, 0, 5}).y, terrain->SampleHeight({-10, 0, 5}) + 1.0f, 0.05f);
    // The candidate is at height 0, below the roof, yet the roof is found: the search has to begin
    // well above the point passed in.
    EXPECT_NEAR(spawner->TerrainFloor({20, 0, 20}).y, 31.5f, 1e-3f);
}

TEST_F(SpawnersTest, TheSpawnersOwnVisualIsHidden) {
    tg::GameObject* o = Make("Spawner");
    auto* r = o->AddComponent<tg::MeshRenderer>();
    o->AddComponent<Spawner>();
    Step();
    // The component itself stays on the object; just its enabled flag is cleared once a frame has
    // run.
    EXPECT_FALSE(r->enabled);
}

}  // namespace
}  // namespace game
