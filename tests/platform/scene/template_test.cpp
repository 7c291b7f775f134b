/*
 * Tests how scene files use templates: placing instances with overrides, reporting faults,
 * stopping at cycles and at the object limit, and instantiating from a template field at run time.
 * Each test may write more templates beside the shared deer, loads scene text through the fixture,
 * and then checks the returned problems or the objects found in the engine. References are
 * followed through to the objects they name, to show that every tested instance points at its own
 * parts.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_data.h"
#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

// Holds a content folder with the deer template and an engine that reads it. Template files are
// written before the load that needs them, and rewriting one later is itself part of a test.
class TemplateTest : public ::testing::Test {
protected:
    // The same "./Head" is given to three kinds of field: an object reference, a component
    // reference, which finds the Probe on Head, and a template reference, which accepts an object
    // of the instance as well as an "@templates/..." path.
    void SetUp() override {
        SetLogQuiet(true);
        content.Write("templates/deer.json", R"({
            "name": "Deer", "tag": "Enemy",
            "components": [{"type": "AllKinds", "speed": 2, "label": "deer", "target": "./Head",
                            "probe": "./Head", "spawn": "./Head"}],
            "children": [{"name": "Head", "components": [{"type": "Scene Probe", "speed": 1}]}]
        })");
    }
    void TearDown() override { SetLogQuiet(false); }
    // The name given here is what a problem's file holds when the fault lies in the scene text and
    // not in a template.
    std::vector<SceneProblem> Load(const std::string& text) { return LoadSceneText(engine, text, "scenes/t.json"); }
    // Must stay above engine, which is initialised from it and destroyed before it.
    TempContent content;
    Engine engine{OptionsFor(content)};
};

TEST_F(TemplateTest, InstanceWithOverridesOfObjectComponentsAndChildren) {
    auto problems = Load(R"({"objects": [
        {"template": "@templates/deer", "name": "Deer2", "position": [1, 2, 3],
         "overrides": {
            "components": {"AllKinds": {"speed": 5, "enabled": false}},
            "children": {"Head": {"scale": [2, 2, 2], "components": {"Scene Probe": {"speed": 7}}}}
         },
         "children": [{"name": "Antlers"}]},
        {"template": "@templates/deer"}
    ]})");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    GameObject* deer = engine.Find("Deer2");
    ASSERT_NE(deer, nullptr);
    // The instance sets a name and a position but no tag, so the template's tag comes through.
    EXPECT_EQ(deer->tag(), "Enemy");
    EXPECT_EQ(deer->transform()->position(), Vector3(1, 2, 3));
    auto* k = deer->GetComponent<AllKinds>();
    EXPECT_EQ(k->speed, 5.0f);
    EXPECT_EQ(k->label, "deer") << "fields not overridden keep the template's value";
    // "enabled" is not among the names AllKinds lists in fields(), yet an override can set it
    // beside them.
    EXPECT_FALSE(k->enabled);
    GameObject* head = deer->transform()->Find("Head")->gameObject();
    EXPECT_EQ(k->target.get(), head) << "a template's relative reference points into its own instance";
    EXPECT_EQ(head->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(head->GetComponent<Probe>()->speed, 7.0f);
    EXPECT_TRUE(head->GetComponent<Probe>()->awoken);
    // Antlers comes from "children" next to "overrides", which adds to the instance root and
    // leaves the template's Head in place.
    EXPECT_NE(deer->transform()->Find("Antlers"), nullptr);

    // The second instance gives no name and is found under the template's own.
    GameObject* plain = engine.Find("Deer");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<AllKinds>()->speed, 2.0f) << "overrides of one instance touch no other";
    EXPECT_EQ(plain->GetComponent<AllKinds>()->target.get(), plain->transform()->Find("Head")->gameObject());
}

// Template files are looked at once per scene load: an edit shows from the next load on, and a copy made
// mid-level (a gun's bullet naming its effects) costs no file checks.
TEST_F(TemplateTest, AnEditedTemplateShowsFromTheNextSceneLoadOn) {
    // Shooter names deer in its own spawn field, so making a shooter in mid-scene needs deer once
    // more, after the file has changed.
    content.Write("templates/shooter.json", R"({"name": "Shooter", "components": [{"type": "AllKinds", "spawn": "@templates/deer"}]})");
    const std::string scene = R"({"objects": [{"template": "@templates/deer", "name": "D"},
        {"name": "Spawner", "components": [{"type": "AllKinds", "spawn": "@templates/shooter"}]}]})";
    // This load sees deer with speed 2, and the rewrite that follows gives it speed 9. The speed
    // of a later copy thus tells which text it was built from.
    ASSERT_TRUE(Load(scene).empty());
    content.Write("templates/deer.json", R"({"name": "Deer", "tag": "Enemy",
        "components": [{"type": "AllKinds", "speed": 9, "label": "edited"}]})");
    // The shooter's copy resolves its own template field now, in the middle of the scene.
    GameObject* shooter = Instantiate(engine, engine.Find("Spawner")->GetComponent<AllKinds>()->spawn);
    ASSERT_NE(shooter, nullptr);
    GameObject* deer = Instantiate(engine, shooter->GetComponent<AllKinds>()->spawn);
    ASSERT_NE(deer, nullptr);
    // Still 2, the value from before the edit. The message is shown on failure and says what would
    // have gone wrong.
    EXPECT_EQ(deer->GetComponent<AllKinds>()->speed, 2.0f) << "read again in the middle of a scene";

    // The first scene's objects go before the reload. An old "D" with speed 2 left in the engine
    // could be the one Find returns below.
    for (GameObject* o : {engine.Find("D"), engine.Find("Spawner"), shooter, deer}) engine.Destroy(o);
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(Load(scene).empty());
    EXPECT_EQ(engine.Find("D")->GetComponent<AllKinds>()->speed, 9.0f) << "the next load reads the edit";
    EXPECT_EQ(engine.Find("D")->GetComponent<AllKinds>()->label, "edited");
}

TEST_F(TemplateTest, OverrideFaultsPointIntoTheSceneFile) {
    auto problems = Load(R"({"objects": [{"template": "@templates/deer", "overrides": {
        "components": {"Nope": {}, "AllKinds": {"speedd": 1}},
        "children": {"Tail": {}}}}]})");
    // One problem each for the unknown component, the misspelled field and the missing child, so
    // the first fault does not hide the others.
    ASSERT_EQ(problems.size(), 3u) << AllText(problems);
    for (auto& p : problems) EXPECT_EQ(p.file, "scenes/t.json");
    EXPECT_NE(FindProblem(problems, "/objects/0/overrides/components/Nope"), nullptr) << AllText(problems);
    EXPECT_NE(FindProblem(problems, "/objects/0/overrides/components/AllKinds/speedd"), nullptr);
    EXPECT_NE(FindProblem(problems, "/objects/0/overrides/children/Tail"), nullptr);
}

TEST_F(TemplateTest, FaultsInsideATemplateNameTheTemplateFile) {
    content.Write("templates/broken.json", R"({"name": "B", "components": [{"type": "AllKinds", "speedd": 1}]})");
    content.Write("templates/garbled.json", "{\"name\": \n\"B\" oops}");
    auto problems = Load(R"({"objects": [{"template": "@templates/broken"}, {"template": "@templates/garbled"}]})");
    ASSERT_EQ(problems.size(), 2u) << AllText(problems);
    // The path starts at the template's root, since the fault has a place inside that file.
    const SceneProblem* field = FindProblem(problems, "/components/0/speedd");
    ASSERT_NE(field, nullptr) << AllText(problems);
    EXPECT_EQ(field->file, "templates/broken.json");
    // A file that does not parse has no paths to point at. The problem sits on the scene's
    // reference to it, and the message carries the template's name and line.
    const SceneProblem* json = FindProblem(problems, "/objects/1/template");
    ASSERT_NE(json, nullptr) << AllText(problems);
    EXPECT_EQ(json->file, "scenes/t.json");
    EXPECT_NE(json->message.find("templates/garbled.json"), std::string::npos) << json->message;
    EXPECT_NE(json->message.find("line 2"), std::string::npos) << json->message;
}

TEST_F(TemplateTest, CyclesAreReportedNotFollowed) {
    // The scene enters at a, a's child is b, and b's child is a again. The template self is the
    // shortest cycle, naming itself as its own base.
    content.Write("templates/a.json", R"({"name": "A", "children": [{"template": "@templates/b"}]})");
    content.Write("templates/b.json", R"({"name": "B", "children": [{"template": "@templates/a"}]})");
    content.Write("templates/self.json", R"({"template": "@templates/self"})");
    auto problems = Load(R"({"objects": [{"template": "@templates/a"}, {"template": "@templates/self"}]})");
    ASSERT_EQ(problems.size(), 2u) << AllText(problems);
    // The fault is placed at the link that closes the cycle, b's first child, and not at the scene
    // object that led there.
    EXPECT_EQ(problems[0].file, "templates/b.json");
    EXPECT_EQ(problems[0].path, "/children/0/template");
    EXPECT_NE(problems[0].message.find("cycle in templates: @templates/a -> @templates/b -> @templates/a"),
              std::string::npos)
        << problems[0].message;
    EXPECT_NE(problems[1].message.find("cycle in templates"), std::string::npos);
    // What is not part of the cycle is built.
    ASSERT_NE(engine.Find("A/B"), nullptr);
}

// Templates that fan out, eight levels of ten children (10^8 objects from 3 KB of JSON), stop at 100,000
// objects per load and per Instantiate, with one problem line each.
TEST_F(TemplateTest, TemplatesThatFanOutStopAtAHundredThousandObjects) {
    // File f0 has ten children naming f1, and so on up to f7, whose children name f8. Nothing here
    // is a cycle, so only the object limit can end the load.
    for (int level = 0; level < 8; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + "{\"template\": \"@templates/f" + std::to_string(level + 1) + "\"}";
        content.Write("templates/f" + std::to_string(level) + ".json",
                      "{\"name\": \"F\", \"children\": [" + children + "]}");
    }
    content.Write("templates/f8.json", R"({"name": "Leaf"})");
    auto problems = Load(R"({"objects": [{"template": "@templates/f0"}]})");
    ASSERT_EQ(problems.size(), 1u) << AllText(problems);
    EXPECT_NE(problems[0].message.find("more than 100000 objects in one load"), std::string::npos)
        << problems[0].message;
    // Every object has one transform, so counting transforms counts objects. The exact number
    // shows that building goes right up to the limit and no further.
    EXPECT_EQ(engine.FindObjectsOfType<Transform>(true).size(), 100000u);

    TemplateRef fan;
    std::string error;
    // Filled by hand, since no component in this scene has a field that names the template.
    fan.data = LoadTemplate(content.str(), "@templates/f0", error);
    fan.path = "@templates/f0";
    ASSERT_TRUE(fan.data) << error;
    std::vector<std::string> lines;
    // Instantiate returns an object and no list of problems, so its complaint is read from the
    // log. The old capture goes back right after the call, because this one writes to a local
    // vector.
    auto old = SetLogCapture([&](std::string_view line) { lines.emplace_back(line); });
    GameObject* copy = Instantiate(engine, fan);
    SetLogCapture(old);
    EXPECT_NE(copy, nullptr);
    // The scene's 100,000 objects are still there and the copy adds as many, so each call counts
    // from zero.
    EXPECT_EQ(engine.FindObjectsOfType<Transform>(true).size(), 200000u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("more than 100000 objects in one load"), std::string::npos) << lines[0];
}

TEST_F(TemplateTest, TemplateFieldsInstantiateWithReferencesIntoTheCopy) {
    // Covers three kinds of reference in one template: "./Gun" down into the copy, "/World" out to
    // the scene, and "." to a component on the same object.
    content.Write("templates/hunter.json", R"({"name": "Hunter",
        "components": [{"type": "Scene Probe", "target": "./Gun"}, {"type": "AllKinds", "target": "/World",
                        "probe": "."}],
        "children": [{"name": "Gun"}]})");
    auto problems = Load(R"({"objects": [
        {"name": "World"},
        {"name": "Spawner2", "components": [{"type": "AllKinds", "spawn": "@templates/hunter"}]}
    ]})");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    // A reference to the field inside Spawner2's component, so that object has to stay alive while
    // t is in use.
    const TemplateRef& t = engine.Find("Spawner2")->GetComponent<AllKinds>()->spawn;
    GameObject* a = Instantiate(engine, t, Vector3(5, 0, 0), Quaternion::Euler(0, 45, 0));
    // A second copy without a pose, to compare with the first.
    GameObject* b = Instantiate(engine, t);
    ASSERT_TRUE(a && b);
    auto* probe = a->GetComponent<Probe>();
    EXPECT_TRUE(probe->awoken) << "created before Instantiate returns";
    EXPECT_TRUE(probe->targetSetInAwake);
    EXPECT_EQ(probe->target.get(), a->transform()->Find("Gun")->gameObject());
    // Checked on both copies, because a reference resolved once for the template would leave them
    // sharing one Gun.
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), b->transform()->Find("Gun")->gameObject());
    EXPECT_EQ(a->GetComponent<AllKinds>()->target.get(), engine.Find("World")) << "scene references stay";
    EXPECT_EQ(a->GetComponent<AllKinds>()->probe.get(), probe);
    EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 0));
    EXPECT_EQ(a->transform()->rotation(), Quaternion::Euler(0, 45, 0));
    // Neither the call nor the template gives a position, so the copy stands at the origin,
    // untouched by the pose passed for the first.
    EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace tg::scenetest
