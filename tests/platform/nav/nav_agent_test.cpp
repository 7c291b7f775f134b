/*
 * Drives navigation agents through a real engine with physics and navigation, stepped at a fixed
 * 60 frames a second, and checks where they end up. The tests put down static boxes as ground,
 * build a navmesh either by stepping frames or by calling Build directly, and then look at
 * positions, agent state, captured log lines or files on disk. The cache tests replace the
 * fixture's engine with one whose folders lie under a temporary directory named after the process
 * id. Built meshes outlive an engine within the process, so the choice of floor sizes matters
 * there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace tg {
namespace {

// A headless engine with the two systems navigation needs.
std::unique_ptr<Engine> MakeNavEngine(EngineOptions options = {}) {
    auto engine = std::make_unique<Engine>(std::move(options));
    engine->AddSystem(std::make_unique<PhysicsWorld>(*engine));
    engine->AddSystem(std::make_unique<NavSystem>(*engine));
    return engine;
}

class NavAgentTest : public ::testing::Test {
protected:
    NavAgentTest() : engine(MakeNavEngine()) {}

    // The position is the box's centre and the size its full extent, so a box 1 m high at y = -0.5
    // has its top at y = 0, where the agents walk.
    void Box(const std::string& name, Vector3 pos, Vector3 size) {
        GameObject* o = engine->CreateGameObject(name);
        o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
    }
    // A 40 x 40 m floor with a wall across the middle (a gap at its east end).
    void Level() {
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        // Spans x from -4 - 16 = -20 to -4 + 16 = 12 and z from -0.5 to 0.5, which leaves the gap
        // between x = 12 and the floor's edge at x = 20.
        Box("wall", {-4, 1.5f, 0}, {32, 3, 1});
    }
    NavAgent* Agent(Vector3 at) {
        GameObject* o = engine->CreateGameObject("deer");
        o->transform()->SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    // Height is dropped, so an agent riding slightly above or below the goal's y does not count as
    // being away from it.
    float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    std::unique_ptr<Engine> engine;
};

TEST_F(NavAgentTest, ReachesAPointBehindAWallAndStopsShortByItsStoppingDistance) {
    Level();
    const Vector3 goal{-10, 0, 8};  // straight behind the wall from the start
    for (float stopping : {0.0f, 2.0f}) {
        NavAgent* a = Agent({-10, 0, -8});
        a->stoppingDistance = stopping;
        a->speed = 6;
        Frames(1);
        ASSERT_TRUE(a->SetDestination(goal));
        float closestToWall = 1e9f;
        // Twenty seconds at 6 m/s allow 120 m; the way round through the gap and back is roughly
        // 47 m.
        for (int i = 0; i < 60 * 20; ++i) {
            Frames(1);
            Vector3 p = a->transform()->position();
            // An agent in the gap has to cross z = 0, so samples count only west of x = 10, safely
            // beside the wall. There a |z| of 0.5 or less would be inside it, and at 0.1 m a frame
            // a crossing could not slip between samples.
            if (p.x < 10) closestToWall = std::min(closestToWall, std::abs(p.z));
        }
        Vector3 p = a->transform()->position();
        EXPECT_NEAR(FlatDistance(p, goal), stopping, 0.3f) << stopping;
        EXPECT_NEAR(p.y, 0.0f, 0.3f);
        EXPECT_GT(closestToWall, 0.5f);  // went round through the gap, never through the wall
        // Arriving ends the path, but the destination can still be read afterwards.
        EXPECT_FALSE(a->hasPath());
        EXPECT_NEAR(a->velocity().magnitude(), 0.0f, 1e-3f);
        EXPECT_EQ(a->destination(), goal);
        // The next round starts an agent on the same spot in the same engine, so this one is
        // removed first.
        engine->Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(NavAgentTest, TurnsToFaceItsMotion) {
    Level();
    NavAgent* a = Agent({-10, 0, -8});
    a->angularSpeed = 720;
    Frames(1);
    a->SetDestination({-18, 0, -8});  // due west
    Frames(40);
    Vector3 f = a->transform()->forward();
    // A forward x below -0.95 is within about 18 degrees of due west.
    EXPECT_LT(f.x, -0.95f);
}

TEST_F(NavAgentTest, StopKeepsTheDestinationAndResumeWalksOn) {
    Level();
    NavAgent* a = Agent({-10, 0, -8});
    Frames(1);
    const Vector3 goal{-10, 0, -16};
    a->SetDestination(goal);
    Frames(30);
    a->Stop();
    Frames(1);
    // Taken one frame after the stop, so that the frame in which it takes effect is not counted as
    // drift.
    Vector3 held = a->transform()->position();
    for (int i = 0; i < 60; ++i) {
        a->Stop();
        a->SetDestination(goal);  // as runners do every frame while paused
        Frames(1);
    }
    // Setting a destination again does not lift the stop; walking on takes Resume.
    EXPECT_TRUE(a->isStopped());
    EXPECT_LT(FlatDistance(a->transform()->position(), held), 0.05f);
    EXPECT_EQ(a->destination(), goal);
    a->Resume();
    Frames(60 * 5);
    EXPECT_LT(FlatDistance(a->transform()->position(), goal), 0.3f);
}

// More agents than the crowd first has room for (512): the crowd grows, every agent gets its place, and
// those already walking when it grows walk on to where they were heading; one that had stopped stays put.
TEST_F(NavAgentTest, MoreAgentsThanTheCrowdsFirstRoomAllWalk) {
    Box("floor", {0, -0.5f, 0}, {80, 1, 80});
    // Rows of 36, 2 m apart in x and 2.5 m in z: agent 37 is in column 1 of row 1, at (-34, 0,
    // -27.5). The goals lie 1.2 m ahead, short of the next row, so no agent has to push through
    // another.
    auto place = [](int i) { return Vector3{-36.0f + 2.0f * static_cast<float>(i % 36), 0, -30.0f + 2.5f * static_cast<float>(i / 36)}; };
    auto goal = [&](int i) { return place(i) + Vector3{0, 0, 1.2f}; };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 400; ++i) agents.push_back(Agent(place(i)));
    Frames(1);
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(agents[static_cast<size_t>(i)]->SetDestination(goal(i))) << i;
    // Agent 0 is the one that must stay put through the growth, which is why the loops below start
    // at 1.
    agents[0]->Stop();
    Frames(2);
    const Vector3 held = agents[0]->transform()->position();
    // These 300 take the count from 400 to 700, past 512, while the first ones are still on their
    // way.
    for (int i = 400; i < 700; ++i) agents.push_back(Agent(place(i)));
    Frames(1);
    for (int i = 400; i < 700; ++i) EXPECT_TRUE(agents[static_cast<size_t>(i)]->SetDestination(goal(i))) << i;
    for (int i = 1; i < 700; ++i) EXPECT_TRUE(agents[static_cast<size_t>(i)]->hasPath()) << i;
    Frames(60 * 3);
    int arrived = 0;
    for (int i = 1; i < 700; ++i)
        if (FlatDistance(agents[static_cast<size_t>(i)]->transform()->position(), goal(i)) < 0.3f) ++arrived;
    EXPECT_EQ(arrived, 699);
    EXPECT_LT(FlatDistance(agents[0]->transform()->position(), held), 0.05f);
    EXPECT_TRUE(agents[0]->isStopped());
}

TEST_F(NavAgentTest, WithoutStaticGeometryAgentsStandStillAndItIsLoggedOnce) {
    std::vector<std::string> lines;
    // The capture writes into a local vector, so the previous one is put back before the test
    // ends.
    LogCapture old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    SetLogQuiet(true);
    NavAgent* a = Agent({1, 2, 3});
    EXPECT_FALSE(a->SetDestination({10, 0, 10}));
    Frames(30);
    SetLogCapture(old);
    SetLogQuiet(false);
    // Compared exactly: without a navmesh the agent is not even lowered from y = 2 to the ground.
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    int said = 0;
    for (auto& l : lines) said += l.find("agents stand still") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(NavAgentTest, NavmeshIsCachedUnderTheCacheFolderNotTheDataFolder) {
    auto dir = std::filesystem::temp_directory_path() / ("tg_nav_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EngineOptions opts;
    opts.info.dataDir = (dir / "data").string();
    opts.info.cacheDir = (dir / "cache").string();
    // The assignment destroys the fixture's first engine, so pointers to its objects must not be
    // used after this.
    engine = MakeNavEngine(std::move(opts));
    Box("floor", {3, -0.5f, 7}, {17, 1, 13});  // a floor no other test builds
    NavSystem* nav = Navigation(*engine);
    ASSERT_TRUE(nav->Build());
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "cache" / "navmesh"))
        files += e.path().extension() == ".navmesh";
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    // The mesh covers the floor and nothing beyond it.
    Vector3 onMesh;
    // The floor reaches from -5.5 to 11.5 in x and from 0.5 to 13.5 in z; the first point is its
    // centre, the second well outside.
    EXPECT_TRUE(nav->SamplePosition({3, 0, 7}, 1, onMesh));
    EXPECT_FALSE(nav->SamplePosition({30, 0, 30}, 1, onMesh));
    std::filesystem::remove_all(dir);
}

TEST_F(NavAgentTest, AnUnwritableCacheFolderIsSaidOnceAndTheNavmeshStillWorks) {
    auto dir = std::filesystem::temp_directory_path() / ("tg_nav_unwritable_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "x";  // a folder cannot be made under a file, not even by root
    std::vector<std::string> lines;
    auto old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    // Two widths make two different geometries, so the second engine cannot reuse the first one's
    // mesh and meets the unwritable folder again. One message in total shows it is said once per
    // process, not once per engine.
    for (float width : {9.0f, 10.0f}) {
        EngineOptions opts;
        opts.info.cacheDir = (dir / "file" / "cache").string();
        engine = MakeNavEngine(std::move(opts));
        Box("floor", {-20, -0.5f, 20}, {width, 1, 9});
        ASSERT_TRUE(Navigation(*engine)->Build());
        Vector3 onMesh;
        EXPECT_TRUE(Navigation(*engine)->SamplePosition({-20, 0, 20}, 1, onMesh));
    }
    SetLogCapture(old);
    int said = 0;
    for (auto& l : lines) said += l.find("cannot write the navmesh cache") != std::string::npos;
    EXPECT_EQ(said, 1);
    std::filesystem::remove_all(dir);
}

TEST_F(NavAgentTest, ADamagedCacheFileIsBuiltAgainNotTrusted) {
    auto dir = std::filesystem::temp_directory_path() / ("tg_nav_damaged_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Puts down the same floor in the same cache folder each time, so the second engine looks for
    // the file the first one wrote.
    auto freshEngine = [&] {
        EngineOptions opts;
        opts.info.cacheDir = dir.string();
        engine = MakeNavEngine(std::move(opts));
        Box("floor", {-6, -0.5f, 5}, {15, 1, 11});
    };
    freshEngine();
    ASSERT_TRUE(Navigation(*engine)->Build());
    std::filesystem::path file;
    for (auto& e : std::filesystem::directory_iterator(dir / "navmesh")) file = e.path();
    ASSERT_FALSE(file.empty());
    // Cut the file short: its header still looks right, its body is gone.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    // Otherwise the second engine could take the mesh from memory and the shortened file would go
    // unread.
    ForgetBuiltNavMeshes();
    std::vector<std::string> lines;
    auto old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    freshEngine();
    // The result is held back until the log capture is restored, then checked.
    bool built = Navigation(*engine)->Build();
    SetLogCapture(old);
    EXPECT_TRUE(built);
    Vector3 onMesh;
    EXPECT_TRUE(Navigation(*engine)->SamplePosition({-6, 0, 5}, 1, onMesh));
    bool said = false;
    for (auto& l : lines) said |= l.find("damaged") != std::string::npos;
    EXPECT_TRUE(said);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg
