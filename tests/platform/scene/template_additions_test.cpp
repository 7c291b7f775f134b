// Components and children added to a template's children through an instance's overrides.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_loader.h"
#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

// Fixture with two templates on disk: deer is a root with Head and Head/Ear, and stag is an
// instance of deer that adds Antlers under Head. Tests load scene text that places these and check
// where the added parts end up and what their references resolve to.
class TemplateAdditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        content.Write("templates/deer.json", R"({
            "name": "Deer",
            "components": [{"type": "AllKinds", "target": "./Head"}],
            "children": [{"name": "Head", "components": [{"type": "Scene Probe", "speed": 1}],
                          "children": [{"name": "Ear"}]}]
        })");
        // A template that instances another and adds to one of its children.
        content.Write("templates/stag.json", R"({"template": "@templates/deer", "name": "Stag",
            "overrides": {"children": {"Head": {"addChildren": [
                {"name": "Antlers", "components": [{"type": "Scene Probe", "target": "../Ear", "speed": 6}]}]}}}})");
    }
    void TearDown() override { SetLogQuiet(false); }
    // The text is passed in memory. "scenes/t.json" is only the name that problems in the scene
    // itself carry, and the fault cases compare against it.
    std::vector<SceneProblem> Load(const std::string& text) { return LoadSceneText(engine, text, "scenes/t.json"); }
    // Null at either step gives null, so a lookup below a missing object fails an expectation
    // instead of crashing the test.
    GameObject* Child(GameObject* g, const std::string& path) {
        Transform* t = g ? g->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // The added parts of the Deer2 instance below, checked on the loaded object and on its copies.
    void ExpectAddedParts(GameObject* deer, GameObject* world) {
        // A failed ASSERT leaves only this helper. The calling test carries on with its next
        // statement, so nothing after the call may rely on what was checked here.
        ASSERT_NE(deer, nullptr);
        GameObject* head = Child(deer, "Head");
        GameObject* tongue = Child(deer, "Head/Tongue");
        GameObject* tip = Child(deer, "Head/Tongue/Tip");
        GameObject* earRing = Child(deer, "Head/Ear/Ring");
        ASSERT_TRUE(head && tongue && tip && earRing);
        auto* added = head->GetComponent<AllKinds>();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->speed, 8.0f);
        // The added AllKinds sits on Head and its target is "..", which is one step up: the
        // instance root. Run on a copy, the same check demands the copy's root.
        EXPECT_EQ(added->target.get(), deer) << "relative paths start at the child holding the added component";
        EXPECT_EQ(added->probe.get(), head->GetComponent<Probe>()) << "a reference to a template part";
        ASSERT_EQ(added->targets.size(), 2u);
        EXPECT_EQ(added->targets[0].get(), world) << "absolute paths start at the scene root";
        EXPECT_EQ(added->targets[1].get(), tip);
        auto* tongueProbe = tongue->GetComponent<Probe>();
        ASSERT_NE(tongueProbe, nullptr);
        // Tongue is two levels down, so "../.." goes through Head to the root.
        EXPECT_EQ(tongueProbe->target.get(), deer);
        EXPECT_TRUE(tongueProbe->awoken);
        EXPECT_TRUE(tongueProbe->targetSetInAwake) << "added parts are built in the same batch";
        // Probe stores its speed at Awake. Seeing 4 there, not the default 0, proves that the
        // fields of an added component are filled in before it wakes.
        EXPECT_EQ(tongueProbe->speedInAwake, 4.0f);
        EXPECT_NE(earRing->GetComponent<Probe>(), nullptr);
        auto* root = deer->GetComponent<AllKinds>();
        EXPECT_EQ(root->target.get(), head) << "the template's own reference is unchanged";
        // The root's own override names "./Head/Tongue", an object that exists only because of the
        // addition under Head. References therefore have to resolve after the added children are
        // built.
        EXPECT_EQ(root->anchor.get(), tongue->transform()) << "an override of a template part names an added part";
        // Head carries both an override and additions under one key. The template gives this probe
        // speed 1 and the override 2, so adding parts must not drop the override.
        EXPECT_EQ(head->GetComponent<Probe>()->speed, 2.0f);
    }
    // Declared before engine because engine's initialiser reads it. Members are destroyed in
    // reverse, so the folder also outlives the engine.
    TempContent content;
    Engine engine{OptionsFor(content)};
};

// Shared by the load and the copy test, and every value in it is matched by ExpectAddedParts. Keys
// under "children" are paths from the instance root, so "Head/Ear" reaches a grandchild. Plain
// uses the same template without overrides, to show that additions stay with one instance.
constexpr const char* kDeer2 = R"({"objects": [
    {"name": "World"},
    {"template": "@templates/deer", "name": "Deer2",
     "overrides": {
        "components": {"AllKinds": {"anchor": "./Head/Tongue"}},
        "children": {
            "Head": {"components": {"Scene Probe": {"speed": 2}},
                     "addComponents": [{"type": "AllKinds", "speed": 8, "target": "..", "probe": ".",
                                        "targets": ["/World", "./Tongue/Tip"]}],
                     "addChildren": [{"name": "Tongue",
                                      "components": [{"type": "Scene Probe", "target": "../..", "speed": 4}],
                                      "children": [{"name": "Tip"}]}]},
            "Head/Ear": {"addChildren": [{"name": "Ring", "components": [{"type": "Scene Probe"}]}]}
        }}},
    {"template": "@templates/deer", "name": "Plain"}
]})";

TEST_F(TemplateAdditionsTest, OverridesAddComponentsAndChildrenToTemplateChildren) {
    auto problems = Load(kDeer2);
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    ExpectAddedParts(engine.Find("Deer2"), engine.Find("World"));

    GameObject* plain = engine.Find("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Child(plain, "Head")->GetComponent<AllKinds>(), nullptr) << "another instance gets no additions";
    EXPECT_EQ(Child(plain, "Head/Tongue"), nullptr);
    EXPECT_EQ(Child(plain, "Head/Ear")->transform()->children().size(), 0u);
}

TEST_F(TemplateAdditionsTest, InstantiateCopiesTheAddedParts) {
    auto problems = Load(kDeer2);
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    GameObject* original = engine.Find("Deer2");
    GameObject* copy = InstantiateObject(engine, original, Vector3(3, 0, 0), Quaternion());
    ASSERT_NE(copy, original);
    // World is passed unchanged: a reference out of the copied tree keeps its object, while the
    // references within the tree must move to the copy's own parts.
    ExpectAddedParts(copy, engine.Find("World"));
    // Copying must not redirect the original's references either.
    EXPECT_EQ(Child(original, "Head")->GetComponent<AllKinds>()->target.get(), original);
}

TEST_F(TemplateAdditionsTest, NestedInstancesAddAndAreAddedTo) {
    content.Write("templates/herd.json", R"({"name": "Herd",
        "components": [{"type": "AllKinds", "spawn": "@templates/stag"}]})");
    // Two levels of additions meet here: stag adds Antlers to the deer, and the scene adds an
    // AllKinds to those Antlers. The herd object only holds a spawn field that names stag, which
    // gives the test a template to instantiate later.
    auto problems = Load(R"({"objects": [
        {"template": "@templates/stag", "overrides": {"children": {
            "Head/Antlers": {"addComponents": [{"type": "AllKinds", "probe": ".", "target": "../Ear"}]}}}},
        {"template": "@templates/herd"}
    ]})");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    GameObject* stag = engine.Find("Stag");
    GameObject* antlers = Child(stag, "Head/Antlers");
    ASSERT_NE(antlers, nullptr) << "the nested template's addition";
    auto* probe = antlers->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // "../Ear" starts at Antlers, goes up to Head and down to Ear, a part of deer that stag's file
    // never mentions.
    EXPECT_EQ(probe->target.get(), Child(stag, "Head/Ear"));
    EXPECT_EQ(probe->speed, 6.0f);
    auto* added = antlers->GetComponent<AllKinds>();
    ASSERT_NE(added, nullptr) << "the scene's overrides reach what the nested template added";
    EXPECT_EQ(added->probe.get(), probe);
    EXPECT_EQ(added->target.get(), Child(stag, "Head/Ear"));

    // Instantiated at run time from the template file, the nested additions are built too.
    GameObject* copy = Instantiate(engine, engine.Find("Herd")->GetComponent<AllKinds>()->spawn);
    // This copy comes from the stag template and not from the Stag in the scene, so it has Antlers
    // but none of the scene's overrides.
    GameObject* copyAntlers = Child(copy, "Head/Antlers");
    ASSERT_NE(copyAntlers, nullptr);
    EXPECT_TRUE(copyAntlers->GetComponent<Probe>()->targetSetInAwake);
    EXPECT_EQ(copyAntlers->GetComponent<Probe>()->target.get(), Child(copy, "Head/Ear"));
    EXPECT_EQ(copyAntlers->GetComponent<AllKinds>(), nullptr) << "the scene instance's additions are its own";
}

TEST_F(TemplateAdditionsTest, EachFaultInAnAdditionIsOneProblemWithItsPath) {
    // One fault with the place it must be reported at. The message is matched as a substring, so a
    // case lists only the part that matters.
    struct Case {
        const char* overrides;  // the instance's overrides (scene cases) or null for the template case
        const char* file, *path, *message;
    };
    // Paths are JSON Pointers, in which a slash inside a key is written "~1": the key "Head/Ear"
    // appears as "Head~1Ear".
    const Case cases[] = {
        {R"({"children": {"Head": {"addComponents": [{"type": "Nope"}]}}})", "scenes/t.json",
         "/objects/0/overrides/children/Head/addComponents/0/type", "unknown component type 'Nope'"},
        {R"({"children": {"Head": {"addComponents": [{"type": "Scene Probe", "speedd": 1}]}}})", "scenes/t.json",
         "/objects/0/overrides/children/Head/addComponents/0/speedd", "speedd"},
        {R"({"children": {"Head/Ear": {"addComponents": [{"type": "Scene Probe", "target": "./Nope"}]}}})",
         "scenes/t.json", "/objects/0/overrides/children/Head~1Ear/addComponents/0/target", "Nope"},
        {R"({"children": {"Head": {"addChildren": [{"name": "X", "colour": 1}]}}})", "scenes/t.json",
         "/objects/0/overrides/children/Head/addChildren/0/colour", "unknown key 'colour'"},
        {R"({"children": {"Head": {"addChildren": {"name": "X"}}}})", "scenes/t.json",
         "/objects/0/overrides/children/Head/addChildren", "expected an array"},
        // Overrides reach only what the template holds, whatever order the keys are read in.
        {R"({"children": {"Head": {"addChildren": [{"name": "Tongue"}]}, "Head/Tongue": {"active": false}}})",
         "scenes/t.json", "/objects/0/overrides/children/Head~1Tongue", "no child 'Head/Tongue'"},
        {nullptr, "templates/bad.json", "/overrides/children/Head/addComponents/0/type",
         "unknown component type 'Nope'"},
    };
    // Only the last case uses this file. It repeats the first fault inside a template, so the
    // expected file changes and the path starts at the template's root, without "/objects/0".
    content.Write("templates/bad.json", R"({"template": "@templates/deer",
        "overrides": {"children": {"Head": {"addComponents": [{"type": "Nope"}]}}}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new engine for each case, so the final Find cannot succeed on a deer left from an
        // earlier one.
        Engine e{OptionsFor(content)};
        std::string scene = c.overrides
                                ? std::string(R"({"objects": [{"template": "@templates/deer", "overrides": )") +
                                      c.overrides + "}]}"
                                : std::string(R"({"objects": [{"template": "@templates/bad"}]})");
        auto problems = LoadSceneText(e, scene, "scenes/t.json");
        // Exactly one: a single mistake must not bring follow-up problems with it.
        ASSERT_EQ(problems.size(), 1u) << AllText(problems);
        EXPECT_EQ(problems[0].file, c.file);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        // Found as "Deer" in the last case too, since bad.json sets no name and keeps the one from
        // its template.
        EXPECT_NE(e.Find("Deer/Head/Ear"), nullptr) << "the rest of the instance is built";
    }
}

}  // namespace
}  // namespace tg::scenetest
