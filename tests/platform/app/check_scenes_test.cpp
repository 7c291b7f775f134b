/*
 * Tests the content checker from two sides: as the game binary run with --check-scenes, judged by
 * its exit code and printed lines, and as a direct call to CheckScenes, judged by its report.
 * Tests that alter content do so in their own FixtureCopy, so they can run in any order. The
 * crafted bad scenes are also played headless, to compare what the checker says with what the game
 * does. The navmesh test is a sequence in which each run depends on the files left by the one
 * before.
 */
#include "test_paths.h"
#include "platform/app/check_scenes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "binary_runner.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// Test-only components for the checker: one holding a reference, one that fails while running.
struct Pointer : Behaviour {
    Ref<GameObject> target;
    void fields(Fields& f) override { f("target", target); }
};
// When a scene leaves target unset, Update calls through an empty reference. The checker must turn
// that into a problem line naming the component and object, and carry on.
struct ReachesThroughNothing : Behaviour {
    Ref<GameObject> target;
    void Update() override { target->SetName("x"); }
    void fields(Fields& f) override { f("target", target); }
};
// The registered names are the "type" values used in scene JSON. They exist only in this test's
// process, so scenes using them are checked through CheckScenes directly, not through the game
// binary.
TG_REGISTER_COMPONENT(Pointer, "CheckPointer");
TG_REGISTER_COMPONENT(ReachesThroughNothing, "CheckReachesThroughNothing");

// A copy of the fixture content folder, removed at the end.
class FixtureCopy {
public:
    FixtureCopy() {
        std::random_device rd;
        // Two random numbers in the name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("tg_check_scenes_" + std::to_string(rd()) + std::to_string(rd()));
        fs::copy(fs::path(TALLGRASS_TEST_DIR) / "scenes/check_content", dir_, fs::copy_options::recursive);
    }
    ~FixtureCopy() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(dir_ / rel);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a game process is started.
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(dir_ / rel) << text; }
    void Replace(const std::string& rel, const std::string& from, const std::string& to) const {
        std::string s = Read(rel);
        auto at = s.find(from);
        // Fails loudly when the fixture no longer holds the text; otherwise the test would go on
        // with unchanged content. ASSERT leaves only this function, so the calling test still
        // continues, already marked as failed.
        ASSERT_NE(at, std::string::npos) << from;
        Write(rel, s.replace(at, from.size(), to));
    }
    std::string str() const { return dir_.string(); }

private:
    fs::path dir_;
};

using testing::RunGame;
using testing::RunResult;

TEST(CheckScenesBinary, CleanFixturePassesAndABrokenReferenceFailsWithFileAndPath) {
    FixtureCopy content;
    RunResult clean = RunGame("--check-scenes --content " + content.str());
    EXPECT_EQ(clean.exitCode, 0) << clean.out;
    EXPECT_NE(clean.out.find("check-scenes: 2 scenes, 0 problems"), std::string::npos) << clean.out;

    // The name is part of the searched text because only the first match is replaced, and the
    // template alone could match another rock. The index in the expected path counts from 0, so
    // /objects/2 is the third object.
    content.Replace("scenes/field.json", "\"@templates/rock\", \"name\": \"Rock2\"", "\"@templates/rok\", \"name\": \"Rock2\"");
    RunResult broken = RunGame("--check-scenes --content " + content.str());
    EXPECT_EQ(broken.exitCode, 1) << broken.out;
    EXPECT_NE(broken.out.find("scenes/field.json: /objects/2/template: missing template '@templates/rok'"),
              std::string::npos)
        << broken.out;
    EXPECT_NE(broken.out.find("check-scenes: 2 scenes, 1 problem"), std::string::npos) << broken.out;
}

TEST(CheckScenesBinary, AMissingOrStaleShippedNavmeshIsOneLineNamingTheSceneAndTheFix) {
    FixtureCopy content;
    // Gives the ground a box collider, and so geometry that a navmesh can be built from.
    content.Replace("scenes/field.json", R"({"name": "Ground", "scale": [100, 1, 100]})",
                    R"({"name": "Ground", "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})");
    // Without a navmesh folder the content ships none, and none is asked for.
    EXPECT_EQ(RunGame("--check-scenes --frames 2 --content " + content.str()).exitCode, 0);

    // The folder alone, still empty, is enough to make the checker expect a navmesh: the same
    // content passed just before.
    fs::create_directories(fs::path(content.str()) / "navmesh");
    const std::string fix = "run `make navmeshes` and commit content/navmesh";
    RunResult missing = RunGame("--check-scenes --frames 2 --content " + content.str());
    EXPECT_EQ(missing.exitCode, 1) << missing.out;
    EXPECT_NE(missing.out.find("scenes/field.json: the shipped navmesh is missing or stale"), std::string::npos)
        << missing.out;
    EXPECT_NE(missing.out.find(fix), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find("check-scenes: 2 scenes, 1 problem\n"), std::string::npos) << missing.out;

    RunResult built = RunGame("--build-navmeshes --content " + content.str());
    EXPECT_EQ(built.exitCode, 0) << built.out;
    EXPECT_NE(built.out.find("build-navmeshes: 1 file (0 current, 1 built, 0 removed), 0 problems"),
              std::string::npos)
        << built.out;
    RunResult current = RunGame("--check-scenes --frames 2 --content " + content.str());
    EXPECT_EQ(current.exitCode, 0) << current.out;

    // The ground grows: the shipped file no longer fits its geometry.
    content.Replace("scenes/field.json", "\"size\": [40, 1, 40]", "\"size\": [44, 1, 40]");
    // Nothing was rebuilt after the size went from 40 to 44, so the file is still there but must
    // be reported just like a missing one.
    RunResult stale = RunGame("--check-scenes --frames 2 --content " + content.str());
    EXPECT_EQ(stale.exitCode, 1) << stale.out;
    EXPECT_NE(stale.out.find("scenes/field.json: the shipped navmesh is missing or stale"), std::string::npos)
        << stale.out;
    RunResult rebuilt = RunGame("--build-navmeshes --content " + content.str());
    // The outdated file is counted as removed and the new one as built, so the folder does not
    // collect old navmeshes.
    EXPECT_NE(rebuilt.out.find("(0 current, 1 built, 1 removed)"), std::string::npos) << rebuilt.out;
    EXPECT_EQ(RunGame("--check-scenes --frames 2 --content " + content.str()).exitCode, 0);
}

// Crafted bad content: each gives its one problem line, in the checker and in play, and never a crash.
struct BadContentCase {
    const char* name;
    const char* objects;  // replaces the field scene's objects
    const char* problem;  // "" when the scene is fine after all
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const BadContentCase& c, std::ostream* os) { *os << c.name; }

class BadContent : public ::testing::TestWithParam<BadContentCase> {};

TEST_P(BadContent, GivesOneClearProblemLineAndNoCrash) {
    FixtureCopy content;
    content.Write("scenes/field.json", std::string("{\"objects\": [") + GetParam().objects + "]}");
    // Makes the field scene number 0 for the play run below. It also puts the scene in a second
    // list, so the checker counts 3 scenes instead of 2 but must still give its problem once.
    content.Write("scenes/campaign.list.json", R"(["scenes/field.json"])");  // what the game plays
    const std::string want = GetParam().problem;
    RunResult check = RunGame("--check-scenes --frames 10 --content " + content.str());
    if (want.empty()) {
        EXPECT_EQ(check.exitCode, 0) << check.out;
    } else {
        EXPECT_EQ(check.exitCode, 1) << check.out;
        EXPECT_NE(check.out.find(want), std::string::npos) << check.out;
        EXPECT_NE(check.out.find("check-scenes: 3 scenes, 1 problem\n"), std::string::npos) << check.out;
    }
    RunResult play = RunGame("--headless --scene 0 --frames 10 --content " + content.str());
    // A scene with a problem ends the run with its line (exit 1); none crashes.
    const bool loadProblem = !want.empty() && want.rfind("scenes/", 0) == 0;
    // Problems that start with a scene path are found while loading and end the game with 1. The
    // Navigation line is only logged in play, so that run exits with 0 although the checker fails
    // it.
    EXPECT_EQ(play.exitCode, loadProblem ? 1 : 0) << play.out;
    if (!want.empty()) {
        EXPECT_NE(play.out.find(want), std::string::npos) << play.out;
    }
}

// The expected texts are only the beginnings of the lines, since they are searched for, not
// compared. 2147483647 is the largest 32-bit int, so even adding 1 to it would overflow. The last
// argument turns each case name into part of the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Crafted, BadContent,
    ::testing::Values(
        BadContentCase{"TerrainTenMillionKilometresWide",
                       R"({"name": "Land", "components": [{"type": "Terrain", "sizeX": 1e10}]})",
                       "scenes/field.json: /objects/0/components/0/sizeX: sizeX 1e+10 must be above 0"},
        BadContentCase{"TerrainWiderThanAFloatCanWalk",
                       R"({"name": "Land", "components": [{"type": "Terrain", "sizeZ": 1e30}]})",
                       "scenes/field.json: /objects/0/components/0/sizeZ: sizeZ 1e+30 must be above 0"},
        BadContentCase{"TerrainHeightScaleBeyondTenKilometres",
                       R"({"name": "Land", "components": [{"type": "Terrain", "heightScale": 1e12}]})",
                       "scenes/field.json: /objects/0/components/0/heightScale: heightScale 1e+12 must be within"},
        BadContentCase{"TerrainResolutionOfTwoBillion",
                       R"({"name": "Land", "components": [{"type": "Terrain", "resolution": 2147483647}]})",
                       "scenes/field.json: /objects/0/components/0/resolution: resolution 2147483647 must be 2 to 4097"},
        BadContentCase{"AStrayObjectFarOutDoesNotRemoveTheNavmesh",
                       R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
                          {"name": "Walker", "components": [{"type": "NavAgent"}]},
                          {"name": "Stray", "position": [1e10, 0, 0], "components": [{"type": "BoxCollider"}]})",
                       ""},
        BadContentCase{"AgentsWithNothingToWalkOn",
                       R"({"name": "Walker", "components": [{"type": "NavAgent"}]})",
                       "Navigation: no navmesh in this scene"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckScenesBinary, ShippedContentPasses) {
    RunResult r = RunGame("--check-scenes");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST(CheckScenes, ReportsFieldFaultsAndFailuresWhileRunning) {
    FixtureCopy content;
    content.Write("scenes/menu.json", R"({"objects": [
        {"name": "A", "components": [{"type": "CheckPointer", "target": "/Menu/Nothing"}]},
        {"name": "B", "components": [{"type": "CheckReachesThroughNothing"}]}
    ]})");
    // Lists menu.json a second time and adds a scene that does not exist. The count of 4 is the
    // fixture's 2 entries plus these 2, so a missing file counts as well.
    content.Write("scenes/extra.list.json", R"(["scenes/menu.json", "scenes/missing.json"])");
    // Runs each scene for 3 frames, which gives Update the chance to fail; loading alone would
    // find only the unresolved reference and the missing file.
    SceneCheckReport report = CheckScenes(content.str(), 3);
    EXPECT_EQ(report.scenes, 4);
    std::string all;
    for (auto& p : report.problems) all += p + "\n";
    // Object A, object B and the missing file make 3. If problems were repeated for each list,
    // menu.json's two would count double and give 5.
    ASSERT_EQ(report.problems.size(), 3u) << all << "(each problem once, though menu.json is in two lists)";
    EXPECT_NE(all.find("scenes/menu.json: /objects/0/components/0/target: unresolved reference"), std::string::npos)
        << all;
    EXPECT_NE(all.find("scenes/menu.json: CheckReachesThroughNothing on 'B' failed in Update"), std::string::npos)
        << all;
    EXPECT_NE(all.find("scenes/missing.json: missing scene file"), std::string::npos) << all;
}

}  // namespace
}  // namespace tg
