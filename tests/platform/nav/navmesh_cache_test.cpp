// Where navmeshes come from: the shipped caches, the game's cache folder, a build during the load or on a
// worker thread; and the tool that makes the shipped caches.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/navmesh_cache.h"
#include "platform/nav/navmesh_job.h"
#include "platform/nav/shipped_navmeshes.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

// A folder of its own per test with a content and a cache folder; an engine on them; floors of any size.
class NavCacheTest : public ::testing::Test {
protected:
    NavCacheTest() {
        static std::atomic<int> serial{0};
        dir = fs::temp_directory_path() /
              ("tg_navcache_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        ForgetBuiltNavMeshes();
        NewEngine();
    }
    ~NavCacheTest() override {
        HoldNavMeshBuilds(false);
        engine.reset();
        fs::remove_all(dir);
    }
    void NewEngine(NavBuildTiming timing = NavBuildTiming::AtLoad) {
        engine.reset();
        EngineOptions opts;
        opts.info.contentDir = (dir / "content").string();
        opts.info.cacheDir = (dir / "cache").string();
        engine = std::make_unique<Engine>(std::move(opts));
        engine->AddSystem(std::make_unique<PhysicsWorld>(*engine));
        nav = engine->AddSystem(std::make_unique<NavSystem>(*engine));
        nav->whenUncached = timing;
    }
    void Floor(Vector3 at, Vector3 size) {
        GameObject* o = engine->CreateGameObject("floor");
        o->transform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
    }
    // Scene 0: a floor of `width`; scene 1: nothing to walk on.
    void TwoScenes(float width) {
        engine->SetSceneLoader(
            [this, width](Engine&, int index) {
                if (index == 0) Floor({0, -0.5f, 0}, {width, 1, 12});
            },
            2);
    }
    NavAgent* Agent(Vector3 at) {
        GameObject* o = engine->CreateGameObject("deer");
        o->transform()->SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    ShippedScene Scene(const std::string& stem) {
        return {"scenes/" + stem + ".json", stem, nav->CollectGeometry(), nav->settings};
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    NavSystem* nav = nullptr;
};

TEST_F(NavCacheTest, AStaleCacheIsIgnoredAndTheNewGeometryBuiltAndKept) {
    Floor({0, -0.5f, 0}, {14, 1, 14});
    ASSERT_TRUE(nav->Build());
    const uint64_t first = nav->geometryKey();
    ASSERT_EQ(Files(dir / "cache" / "navmesh").size(), 1u);

    // The same geometry in a new process (no tiles in memory): read, not built.
    ForgetBuiltNavMeshes();
    NewEngine();
    Floor({0, -0.5f, 0}, {14, 1, 14});
    int before = NavMeshBuilds();
    ASSERT_TRUE(nav->Build());
    EXPECT_EQ(NavMeshBuilds(), before);

    // The floor grew: the old file does not fit the new key, so the mesh is built again and kept beside it.
    ForgetBuiltNavMeshes();
    NewEngine();
    Floor({0, -0.5f, 0}, {24, 1, 14});
    before = NavMeshBuilds();
    ASSERT_TRUE(nav->Build());
    EXPECT_EQ(NavMeshBuilds(), before + 1);
    EXPECT_NE(nav->geometryKey(), first);
    EXPECT_EQ(Files(dir / "cache" / "navmesh").size(), 2u);
    Vector3 onMesh;
    EXPECT_TRUE(nav->SamplePosition({10, 0, 0}, 1, onMesh));  // only on the grown floor
}

TEST_F(NavCacheTest, AShippedCacheIsUsedWithoutABuildAndNothingIsWrittenToTheCacheFolder) {
    Floor({5, -0.5f, 5}, {16, 1, 10});
    ShippedNavMeshReport made = UpdateShippedNavMeshes((dir / "content").string(), {Scene("field")}, 2);
    ASSERT_EQ(made.built.size(), 1u);
    ForgetBuiltNavMeshes();
    NewEngine();
    Floor({5, -0.5f, 5}, {16, 1, 10});
    const int before = NavMeshBuilds();
    ASSERT_TRUE(nav->Build());
    EXPECT_EQ(NavMeshBuilds(), before);
    EXPECT_FALSE(nav->shippedNavMeshMissing());
    EXPECT_FALSE(fs::exists(dir / "cache"));
    Vector3 onMesh;
    EXPECT_TRUE(nav->SamplePosition({5, 0, 5}, 1, onMesh));
}

TEST_F(NavCacheTest, TheShippedCachesAreRebuiltByteForByteKeptWhenCurrentAndPrunedWhenUnused) {
    Floor({0, -0.5f, 0}, {18, 1, 18});
    const std::string content = (dir / "content").string();
    const fs::path shipped = dir / "content" / "navmesh";
    ASSERT_EQ(UpdateShippedNavMeshes(content, {Scene("meadow"), Scene("meadow_night")}, 2).built.size(), 1u);
    ASSERT_EQ(Files(shipped).size(), 1u);  // one file per geometry, named after its first scene
    const fs::path file = Files(shipped)[0];
    EXPECT_EQ(file.filename().string(), ShippedNavMeshName("meadow", NavMeshKey(nav->CollectGeometry(), nav->settings)));
    const std::vector<char> first = Bytes(file);

    // Current: kept without a build.
    int before = NavMeshBuilds();
    ShippedNavMeshReport again = UpdateShippedNavMeshes(content, {Scene("meadow")}, 2);
    EXPECT_EQ(again.current, 1);
    EXPECT_TRUE(again.built.empty());
    EXPECT_EQ(NavMeshBuilds(), before);

    // Gone: rebuilt to the same bytes.
    fs::remove(file);
    UpdateShippedNavMeshes(content, {Scene("meadow")}, 2);
    EXPECT_EQ(Bytes(file), first);

    // The scene's geometry changed: the new file replaces the old one, and a check sees the old one as stale.
    ForgetBuiltNavMeshes();
    NewEngine();
    Floor({0, -0.5f, 0}, {18, 1, 22});
    nav->whenUncached = NavBuildTiming::Never;
    nav->Build();
    EXPECT_TRUE(nav->shippedNavMeshMissing());
    ShippedNavMeshReport changed = UpdateShippedNavMeshes(content, {Scene("meadow")}, 2);
    EXPECT_EQ(changed.built.size(), 1u);
    EXPECT_EQ(changed.removed.size(), 1u);
    ASSERT_EQ(Files(shipped).size(), 1u);
    EXPECT_NE(Files(shipped)[0], file);
    EXPECT_FALSE(nav->shippedNavMeshMissing());
}

TEST_F(NavCacheTest, ContentWithoutANavmeshFolderShipsNoneAndNothingIsMissing) {
    Floor({0, -0.5f, 0}, {10, 1, 10});
    ASSERT_TRUE(nav->Build());
    EXPECT_FALSE(nav->shippedNavMeshMissing());
    fs::create_directories(dir / "content" / "navmesh");
    EXPECT_TRUE(nav->shippedNavMeshMissing());
}

TEST_F(NavCacheTest, ABackgroundBuildGivesTheSameNavmeshAsOneAtLoadAndAgentsWaitStandingUntilItArrives) {
    TwoScenes(20);
    engine->LoadSceneNow(0);
    ASSERT_TRUE(nav->hasNavMesh());
    const std::vector<fs::path> atLoad = Files(dir / "cache" / "navmesh");
    ASSERT_EQ(atLoad.size(), 1u);
    const std::vector<char> atLoadBytes = Bytes(atLoad[0]);
    fs::remove_all(dir / "cache");

    ForgetBuiltNavMeshes();
    NewEngine(NavBuildTiming::InBackground);
    TwoScenes(20);
    HoldNavMeshBuilds(true);
    engine->LoadSceneNow(0);
    EXPECT_FALSE(nav->hasNavMesh());
    EXPECT_TRUE(nav->navMeshPending());
    NavAgent* deer = Agent({-6, 0, 0});
    std::vector<std::string> lines;
    auto old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(deer->SetDestination({6, 0, 0}));
    Frames(30);  // the build is held: the frames go on and the deer stands
    EXPECT_EQ(deer->transform()->position(), (Vector3{-6, 0, 0}));
    EXPECT_EQ(deer->velocity(), Vector3{});
    HoldNavMeshBuilds(false);
    nav->FinishBuilds();
    SetLogCapture(old);
    EXPECT_TRUE(lines.empty()) << lines.front();  // waiting is not "no navmesh"
    ASSERT_TRUE(nav->hasNavMesh());
    EXPECT_FALSE(nav->navMeshPending());
    ASSERT_EQ(Files(dir / "cache" / "navmesh").size(), 1u);
    EXPECT_EQ(Bytes(Files(dir / "cache" / "navmesh")[0]), atLoadBytes);
    // The destination asked for while waiting is walked to once the navmesh is there.
    Frames(60);
    EXPECT_GT(deer->transform()->position().x, -5.0f);
}

TEST_F(NavCacheTest, ASceneLeftWhileItsNavmeshIsBuiltDropsTheResultWithoutACrash) {
    NewEngine(NavBuildTiming::InBackground);
    TwoScenes(26);
    HoldNavMeshBuilds(true);
    engine->LoadSceneNow(0);
    ASSERT_TRUE(nav->navMeshPending());
    engine->LoadScene(1);
    Frames(1);  // scene 1 (no geometry) loads while scene 0's build waits
    EXPECT_FALSE(nav->navMeshPending());
    NavAgent* fox = Agent({0, 0, 0});
    HoldNavMeshBuilds(false);
    nav->FinishBuilds();
    Frames(5);
    EXPECT_FALSE(nav->hasNavMesh());  // scene 0's navmesh is not scene 1's
    EXPECT_EQ(fox->transform()->position(), Vector3{});

    // Back to scene 0: the finished build was kept, so it is there at once.
    const int before = NavMeshBuilds();
    engine->LoadScene(0);
    Frames(1);
    EXPECT_TRUE(nav->hasNavMesh());
    EXPECT_EQ(NavMeshBuilds(), before);

    // An engine that goes while a build is under way stops it and does not wait for the gate.
    ForgetBuiltNavMeshes();
    NewEngine(NavBuildTiming::InBackground);
    TwoScenes(30);
    HoldNavMeshBuilds(true);
    engine->LoadSceneNow(0);
    ASSERT_TRUE(nav->navMeshPending());
    engine.reset();
    SUCCEED();
}

TEST_F(NavCacheTest, TheOldCacheInTheDataFolderGoesAndNothingElseThere) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> left;  // empty: the navmesh folder is gone
    };
    const Case cases[] = {
        {{"558f59d74f79e215.navmesh", "0123456789abcdef.navmesh"}, {}},
        {{"558f59d74f79e215.navmesh", "notes.txt"}, {"notes.txt"}},
        {{"level1.558f59d74f79e215.navmesh", "558F59D74F79E215.navmesh"},
         {"558F59D74F79E215.navmesh", "level1.558f59d74f79e215.navmesh"}},
    };
    for (const Case& c : cases) {
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data / "navmesh");
        std::ofstream(data / "settings.db") << "kept";
        for (const std::string& f : c.files) std::ofstream(data / "navmesh" / f) << "x";
        RemoveOldNavMeshCache(data.string());
        EXPECT_TRUE(fs::exists(data / "settings.db"));
        std::vector<std::string> left;
        for (const fs::path& p : Files(data / "navmesh")) left.push_back(p.filename().string());
        EXPECT_EQ(left, c.left) << c.files[0];
        EXPECT_EQ(fs::exists(data / "navmesh"), !c.left.empty()) << c.files[0];
    }
}

}  // namespace
}  // namespace tg
