/*
 * Feeds scene JSON to the loader and checks the objects it builds or the problems it reports. A
 * good scene must have its fields and references set before Awake, whichever object they point to.
 * A faulty one must give problems that name the file, the JSON path and the fault, while the sound
 * parts still load. The faults are mostly a table run through one parameterised test, where the
 * path is checked exactly and the message by a part of it. Text that is not JSON creates no
 * objects.
 */
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { SetLogQuiet(true); }
    void TearDown() override { SetLogQuiet(false); }
    // Passes the text straight in under a fixed file name. No such file is written, but reported
    // problems have to carry the name.
    std::vector<SceneProblem> Load(const std::string& text) { return LoadSceneText(engine, text, "scenes/test.json"); }
    // Gives null both when no object is at the path and when the object lacks the component.
    template <class T> T* Comp(const std::string& path) {
        GameObject* g = engine.Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    TempContent content;
    // Must follow content, as members are built in order and the options are made from the folder.
    Engine engine{OptionsFor(content)};
};

TEST_F(SceneLoaderTest, BuildsObjectsWithTransformsAndReferencesBeforeAwake) {
    auto problems = Load(R"({
        // comments are allowed
        "objects": [
            {"name": "Player", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
             "scale": [2, 2, 2],
             "components": [{"type": "Scene Probe", "target": "./Camera", "speed": 4}],
             "children": [{"name": "Camera", "active": false}]},
            {"name": "Deer", "components": [{"type": "Scene Probe", "target": "/Player/Camera"}]}
        ]})");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    GameObject* player = engine.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    EXPECT_EQ(player->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(player->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(player->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* camera = player->transform()->Find("Camera")->gameObject();
    // Switched off in the scene, yet still found through its parent and usable as a reference
    // target.
    EXPECT_FALSE(camera->activeSelf());

    auto* probe = player->GetComponent<Probe>();
    EXPECT_TRUE(probe->awoken);
    EXPECT_TRUE(probe->targetSetInAwake);
    // The probe notes its speed during Awake. Reading 4 here, the value from the scene, shows that
    // plain fields are set by then as well as references.
    EXPECT_EQ(probe->speedInAwake, 4.0f);
    // "./Camera" starts at the object that holds the component, so it leads to Player's own child.
    EXPECT_EQ(probe->target.get(), camera);
    // A later object's reference to an earlier one's (inactive) child.
    EXPECT_EQ(Comp<Probe>("Deer")->target.get(), camera);
}

TEST_F(SceneLoaderTest, ComponentReferencesByPathOrByType) {
    // Covers the ways to write a reference: "/A" from the top of the scene, "../A" from B up to
    // the top level and down again, null for none, and an object with a named component type.
    auto problems = Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Scene Probe"}, {"type": "AllKinds"}]},
        {"name": "B", "components": [{"type": "AllKinds",
            "probe": "/A",
            "anchor": "/A",
            "targets": ["/A", "../A", null]}]},
        {"name": "C", "components": [{"type": "AllKinds", "probe": {"object": "/A", "component": "Scene Probe"}}]}
    ]})");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    GameObject* a = engine.Find("A");
    auto* b = Comp<AllKinds>("B");
    // The scene gives only "/A"; the type of the field decides which component of A is taken.
    EXPECT_EQ(b->probe.get(), a->GetComponent<Probe>());
    // The same path in another field yields the transform.
    EXPECT_EQ(b->anchor.get(), a->transform());
    ASSERT_EQ(b->targets.size(), 3u);
    EXPECT_EQ(b->targets[0].get(), a);
    // B is a root object, so ".." leads to the level of the roots, where A is found.
    EXPECT_EQ(b->targets[1].get(), a);
    EXPECT_FALSE(b->targets[2]);
    EXPECT_EQ(Comp<AllKinds>("C")->probe.get(), a->GetComponent<Probe>());
}

// One faulty object and the single problem expected from it. The first member also becomes the
// name of the test.
struct BadCase {
    const char* what;
    const char* objects;  // the scene's "objects" array
    const char* path;
    const char* message;  // part of the message
};

// Joins the fixture, for its engine and Load, with access to the table row through GetParam.
class SceneLoaderBadInput : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneLoaderBadInput, OneProblemNamingFilePathAndFault) {
    const BadCase& c = GetParam();
    content.Write("tokens/red.txt", "red\n");
    // The sound object comes first, so the faulty one has index 1 and the expected paths start
    // with /objects/1. It also serves as the target "/Ok" in some rows.
    auto problems = Load(std::string(R"({"objects": [{"name": "Ok"}, )") + c.objects + "]}");
    // Exactly one: a fault must not set off further problems, such as complaints about the fields
    // of a component whose type is unknown.
    ASSERT_EQ(problems.size(), 1u) << AllText(problems);
    EXPECT_EQ(problems[0].file, "scenes/test.json");
    EXPECT_EQ(problems[0].path, c.path);
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    EXPECT_NE(engine.Find("Ok"), nullptr) << "the rest of the scene still loads";
}

// The expected path goes down to the value at fault: in "numbers": [1, "two"] that is /numbers/1,
// and for a misspelt key it is the key itself. Where something is absent, as with a component
// without a type, it stops at the object that should hold it. A new row needs a description that
// stays unique once the function at the end has turned it into a test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneLoaderBadInput,
    ::testing::Values(
        BadCase{"unknown type", R"({"components": [{"type": "Nope"}]})", "/objects/1/components/0/type",
                "unknown component type 'Nope'"},
        BadCase{"no type", R"({"components": [{"speed": 1}]})", "/objects/1/components/0", "needs \"type\""},
        BadCase{"unknown field", R"({"components": [{"type": "AllKinds", "speedd": 1}]})",
                "/objects/1/components/0/speedd", "unknown field 'speedd' of AllKinds"},
        BadCase{"wrong type", R"({"components": [{"type": "AllKinds", "speed": "fast"}]})",
                "/objects/1/components/0/speed", "expected a number, got a string"},
        BadCase{"fraction for int", R"({"components": [{"type": "AllKinds", "count": 2.5}]})",
                "/objects/1/components/0/count", "expected a whole number"},
        BadCase{"short vector", R"({"components": [{"type": "AllKinds", "v3": [1, 2]}]})",
                "/objects/1/components/0/v3", "expected [x, y, z]"},
        BadCase{"colour of 5", R"({"components": [{"type": "AllKinds", "tint": [1, 1, 1, 1, 1]}]})",
                "/objects/1/components/0/tint", "expected a colour"},
        BadCase{"enum", R"({"components": [{"type": "AllKinds", "mode": "Fly"}]})", "/objects/1/components/0/mode",
                "unknown value 'Fly' (one of Idle, Walk, Run)"},
        BadCase{"struct field", R"({"components": [{"type": "AllKinds", "home": {"att": [0, 0, 0]}}]})",
                "/objects/1/components/0/home/att", "unknown field 'att'"},
        BadCase{"list element", R"({"components": [{"type": "AllKinds", "numbers": [1, "two"]}]})",
                "/objects/1/components/0/numbers/1", "expected a whole number, got a string"},
        BadCase{"unresolved path", R"({"components": [{"type": "AllKinds", "target": "/Missing/Child"}]})",
                "/objects/1/components/0/target", "unresolved reference: no object at '/Missing/Child'"},
        BadCase{"relative from nothing", R"({"components": [{"type": "AllKinds", "target": "../../X"}]})",
                "/objects/1/components/0/target", "unresolved reference"},
        BadCase{"bare name", R"({"components": [{"type": "AllKinds", "target": "Ok"}]})",
                "/objects/1/components/0/target", "must start with '/', './' or '../'"},
        BadCase{"component missing", R"({"components": [{"type": "AllKinds", "probe": "/Ok"}]})",
                "/objects/1/components/0/probe", "'/Ok' has no Scene Probe"},
        BadCase{"component by type", R"({"components": [{"type": "AllKinds",
                    "probe": {"object": "/Ok", "component": "AllKinds"}}]})",
                "/objects/1/components/0/probe/component", "has no component AllKinds"},
        BadCase{"missing asset", R"({"components": [{"type": "AllKinds", "token": "tokens/blue.txt"}]})",
                "/objects/1/components/0/token", "missing token 'tokens/blue.txt'"},
        BadCase{"asset outside", R"({"components": [{"type": "AllKinds", "token": "../tokens/red.txt"}]})",
                "/objects/1/components/0/token", "stay inside the content folder"},
        BadCase{"bad recipe", R"({"components": [{"type": "AllKinds", "token": {"colour": 1}}]})",
                "/objects/1/components/0/token", "needs a \"name\""},
        BadCase{"missing template", R"({"template": "@templates/none"})", "/objects/1/template",
                "missing template '@templates/none'"},
        BadCase{"missing template field", R"({"components": [{"type": "AllKinds", "spawn": "@templates/none"}]})",
                "/objects/1/components/0/spawn", "missing template"},
        BadCase{"unknown key", R"({"nmae": "A"})", "/objects/1/nmae", "unknown key 'nmae'"},
        BadCase{"layer range", R"({"layer": 40})", "/objects/1/layer", "layer must be 0 to 31"},
        BadCase{"not an object", R"(7)", "/objects/1", "expected an object, got a number"},
        BadCase{"enabled not a flag", R"({"components": [{"type": "AllKinds", "enabled": "no"}]})",
                "/objects/1/components/0/enabled", "expected true or false"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "fraction for int" becomes
        // fraction_for_int. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SceneLoaderTest, BadJsonNamesLineAndColumn) {
    auto problems = Load("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "scenes/test.json");
    EXPECT_NE(problems[0].message.find("bad JSON at line 3, column"), std::string::npos) << problems[0].message;
    // The text has to parse as a whole before objects are made, so even the part before the error
    // leaves nothing behind.
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(SceneLoaderTest, EveryFaultOfAFileIsCollectedAndLogged) {
    std::vector<std::string> lines;
    // The capture receives lines although the fixture has made the log quiet. The previous capture
    // is returned and must be put back.
    auto old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    auto problems = Load(R"({"objects": [
        {"name": "A", "components": [{"type": "AllKinds", "speed": true, "count": 9, "bogus": 1}]},
        {"name": "B", "components": [{"type": "Nope"}, {"type": "Scene Probe", "target": "/Gone"}]}
    ]})");
    // Restored before the first ASSERT, which could leave the test while the capture still refers
    // to the local lines.
    SetLogCapture(old);
    // Two from A, the speed and the unknown "bogus", and two from B, the unknown type and the
    // unresolved "/Gone". The count of 9 is valid.
    ASSERT_EQ(problems.size(), 4u) << AllText(problems);
    // The problem's text must equal a whole log line; a line that merely contains it does not
    // match.
    for (auto& p : problems) EXPECT_NE(std::find(lines.begin(), lines.end(), p.text()), lines.end()) << p.text();
    EXPECT_EQ(Comp<AllKinds>("A")->count, 9) << "good fields next to bad ones are set";
    // 1.5 is the value a new AllKinds starts with.
    EXPECT_EQ(Comp<AllKinds>("A")->speed, 1.5f) << "a bad value leaves the field as it was";
}

TEST_F(SceneLoaderTest, SceneFileFaults) {
    // at(0) throws when there is no problem, so a load that wrongly succeeds fails the test
    // instead of reading past the end.
    EXPECT_EQ(LoadSceneFile(engine, "scenes/none.json").at(0).message, "missing scene file");
    content.Write("scenes/list.json", "[]");
    // Valid JSON of the wrong shape: the top level is an array.
    EXPECT_NE(LoadSceneFile(engine, "scenes/list.json").at(0).message.find("a scene is an object"), std::string::npos);
    content.Write("scenes/extra.json", R"({"objects": [], "lights": 1})");
    // An unknown key is refused at the top level of the scene too, next to a valid "objects".
    EXPECT_EQ(LoadSceneFile(engine, "scenes/extra.json").at(0).path, "/lights");
}

TEST_F(SceneLoaderTest, DisabledComponentIsCreatedButNotLive) {
    auto problems = Load(R"({"objects": [{"name": "A", "components": [{"type": "Scene Probe", "enabled": false}]}]})");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    auto* p = Comp<Probe>("A");
    // Awake runs even for a disabled component; the flag only keeps it from being live.
    EXPECT_TRUE(p->awoken);
    EXPECT_FALSE(p->enabled);
    // The object itself is active here, so the answer is false because of the component's own
    // flag.
    EXPECT_FALSE(p->isActiveAndEnabled());
}

}  // namespace
}  // namespace tg::scenetest
