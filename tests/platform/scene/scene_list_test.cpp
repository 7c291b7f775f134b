/*
 * Reads named scene lists from a content folder, installs them in an engine and switches scenes by
 * index. A faulty list is reported while it is read, as a problem with file, JSON path and
 * message. A faulty scene shows up only when it is loaded, and then ends the run with one line of
 * explanation. The tests use temporary folders, apart from the last one, which checks the real
 * content.
 */
#include "test_paths.h"
#include "platform/scene/scene_list.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

class SceneListTest : public ::testing::Test {
protected:
    // The faults made here on purpose would otherwise fill the log. The switch is global, so
    // TearDown resets it.
    void SetUp() override { SetLogQuiet(true); }
    void TearDown() override { SetLogQuiet(false); }
    TempContent content;
};

TEST_F(SceneListTest, BuildIndexIsThePositionInTheList) {
    content.Write("scenes/campaign.list.json", R"(["scenes/menu.json", "scenes/level.json"])");
    content.Write("scenes/hunts.list.json", R"(["scenes/menu.json"])");
    content.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    content.Write("scenes/level.json", R"({"objects": [{"name": "Level"}]})");
    // Names come from files ending in .list.json with that ending removed; the plain scene files
    // in the same folder do not count.
    EXPECT_EQ(SceneListNames(content.str()), (std::vector<std::string>{"campaign", "hunts"}));

    std::vector<SceneProblem> problems;
    auto list = ReadSceneList(content.str(), "campaign", problems);
    ASSERT_TRUE(list) << AllText(problems);
    Engine engine{OptionsFor(content)};
    InstallSceneList(engine, *list);
    EXPECT_EQ(engine.sceneCount(), 2);
    // Takes effect at once, so Menu can be looked up on the next line. The LoadScene call below is
    // given a Step before its result is checked.
    engine.LoadSceneNow(0);
    EXPECT_NE(engine.Find("Menu"), nullptr);
    engine.LoadScene(1);
    engine.Step(0.02f);
    EXPECT_EQ(engine.Find("Menu"), nullptr);
    EXPECT_NE(engine.Find("Level"), nullptr);
    EXPECT_EQ(engine.sceneIndex(), 1);
}

TEST_F(SceneListTest, ASceneThatLoadsWithProblemsEndsTheRunWithOneLine) {
    content.Write("scenes/campaign.list.json", R"(["scenes/menu.json", "scenes/bad.json", "scenes/gone.json"])");
    content.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    // Two faults, a number as name and a misspelt key. The reason quotes the first and counts the
    // other, hence "1 more problem".
    content.Write("scenes/bad.json", R"({"objects": [{"name": 3}, {"nmae": "x"}]})");
    std::vector<SceneProblem> problems;
    // The list reads without problems although scenes/gone.json is never written: missing scene
    // files come to light on loading.
    auto list = ReadSceneList(content.str(), "campaign", problems);
    ASSERT_TRUE(list) << AllText(problems);
    // Only the start and end of the reason are fixed, which leaves the wording of the quoted
    // problem open.
    struct Case {
        int scene;
        const char* start;  // of the reason
        const char* end;
    };
    const Case cases[] = {
        {1, "scene 1 of the campaign list did not load: scenes/bad.json: /objects/0/name: ", " (and 1 more problem)"},
        {2, "scene 2 of the campaign list did not load: scenes/gone.json: missing scene file", "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new engine for each case, so that a quit request from the first cannot satisfy the
        // second.
        Engine engine{OptionsFor(content)};
        InstallSceneList(engine, *list);
        engine.LoadSceneNow(0);
        engine.Step(0.02f);
        // Shows that the good scene alone does not end the run, so the later request must come
        // from the faulty one.
        EXPECT_FALSE(engine.quitRequested());
        engine.LoadScene(c.scene);
        engine.Step(0.02f);
        EXPECT_TRUE(engine.quitRequested());
        const std::string& reason = engine.quitError();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(reason.rfind(c.start, 0), 0u) << reason;
        EXPECT_TRUE(reason.ends_with(c.end)) << reason;
    }
}

TEST_F(SceneListTest, BadListsAreProblemsNamingTheListFile) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* path;
        const char* message;
    };
    // The path points into the list file: "/1" is its second entry, and an empty path means the
    // whole document.
    const Case cases[] = {
        {nullptr, "", "missing scene list"},
        {R"({"scenes": []})", "", "a scene list is an array of scene files"},
        {R"(["scenes/a.json", 3])", "/1", "expected a scene file path"},
        {R"(["../outside.json"])", "/0", "expected a scene file path"},
        {"[\"scenes/a.json\",", "", "bad JSON at line 1"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the one without a file does not find a list left by
        // another.
        TempContent dir;
        if (c.text) dir.Write("scenes/campaign.list.json", c.text);
        std::vector<SceneProblem> problems;
        EXPECT_FALSE(ReadSceneList(dir.str(), "campaign", problems)) << (c.text ? c.text : "(none)");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "scenes/campaign.list.json");
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

// A missing list names the content folder, and says when the folder itself is missing (a wrong --content).
TEST_F(SceneListTest, AMissingListNamesTheContentFolder) {
    // The endings complete one message: a folder that exists is followed by ")" alone, the other
    // by ", which does not exist)".
    const struct {
        std::string dir;
        const char* says;
    } cases[] = {{content.str(), ")"}, {content.str() + "/nonexistent", ", which does not exist)"}};
    for (const auto& c : cases) {
        std::vector<SceneProblem> problems;
        EXPECT_FALSE(ReadSceneList(c.dir, "campaign", problems));
        ASSERT_EQ(problems.size(), 1u);
        // Compared as a whole, so the folder must appear exactly as it was passed in.
        EXPECT_EQ(problems[0].message, "missing scene list (content folder " + c.dir + c.says);
    }
}

TEST_F(SceneListTest, ShippedListsReadAndEveryListedFileExists) {
    // Runs against the project's own content, so an edit there can break this test without any
    // change to code.
    const std::string shipped = TALLGRASS_CONTENT_DIR;
    auto names = SceneListNames(shipped);
    EXPECT_NE(std::find(names.begin(), names.end(), "campaign"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "hunts"), names.end());
    for (const std::string& n : names) {
        std::vector<SceneProblem> problems;
        auto list = ReadSceneList(shipped, n, problems);
        // Ends the test here on failure, as the list is dereferenced below.
        ASSERT_TRUE(list) << AllText(problems);
        EXPECT_FALSE(list->scenes.empty()) << n;
        // Scene paths are relative to the content folder. Only the presence of the file is
        // checked; the scene is not loaded.
        for (const std::string& s : list->scenes)
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(shipped) / s)) << n << ": " << s;
    }
}

}  // namespace
}  // namespace tg::scenetest
