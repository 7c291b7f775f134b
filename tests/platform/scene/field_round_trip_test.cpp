/*
 * Loads a scene, writes it back as JSON and loads the result into a second engine to see that
 * nothing is lost on the way. One component type with many field kinds carries the data, so
 * reader, writer, copier and dump are tested against the same fields. The writer serves as the
 * measuring tool too: two components count as equal when their JSON is equal. Direct checks on
 * loaded values back this up where comparing JSON alone could miss a loss.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/field_copier.h"
#include "platform/scene/field_dump.h"
#include "platform/scene/json_field_reader.h"
#include "platform/scene/json_field_writer.h"
#include "platform/scene/scene_loader.h"
#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

// Every field kind with a value other than its default.
constexpr const char* kScene = R"({"objects": [
    {"name": "Target", "tag": "Enemy", "layer": 3, "active": false, "position": [1, 2, 3],
     "rotation": [10, 20, 30], "scale": [1, 2, 1],
     "components": [{"type": "Scene Probe", "speed": 0.1}],
     "children": [{"name": "Child"}]},
    {"name": "Holder", "components": [{"type": "AllKinds", "enabled": false,
        "flag": true, "count": -7, "speed": 0.3, "label": "ha\u00e9", "v2": [1, 2], "v3": [1, 2, 3],
        "v4": [1, 2, 3, 4], "rot": [30, 60, 0], "tint": [0.5, 0.25, 1, 0.5], "area": [1, 2, 30, 40],
        "mode": "Walk", "target": "/Target/Child", "probe": {"object": "/Target", "component": "Scene Probe"},
        "anchor": "/Target", "spawn": "@templates/rock", "token": "tokens/red.txt",
        "home": {"at": [4, 5, 6], "wait": 2}, "path": [{"at": [1, 1, 1]}, {"wait": 3}],
        "numbers": [1, 2, 3], "targets": ["/Target", null, "/Holder"]}]}
]})";

class FieldRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging is a global switch, so TearDown has to turn it back.
        SetLogQuiet(true);
        content.Write("templates/rock.json", R"({"name": "Rock"})");
        content.Write("tokens/red.txt", "red\n");
    }
    void TearDown() override { SetLogQuiet(false); }
    // Picks the root objects by name in a fixed order, so the result does not depend on the order
    // in which the engine lists them. Children are written as part of their root.
    nlohmann::json WriteScene(Engine& e) {
        nlohmann::json objects = nlohmann::json::array();
        for (const char* name : {"Target", "Holder"}) {
            for (GameObject* g : e.RootObjects())
                if (g->name() == name) objects.push_back(WriteObjectJson(*g));
        }
        return {{"objects", objects}};
    }
    TempContent content;
};

TEST_F(FieldRoundTripTest, ReadWriteReadGivesTheSameSceneForEveryFieldKind) {
    Engine first{OptionsFor(content)};
    // The path is only a label for problems; the text is passed in directly and no such file is
    // written.
    auto problems = LoadSceneText(first, kScene, "scenes/all.json");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    nlohmann::json written = WriteScene(first);

    Engine second{OptionsFor(content)};
    problems = LoadSceneText(second, written.dump(), "scenes/written.json");
    ASSERT_TRUE(problems.empty()) << AllText(problems) << written.dump(2);
    // A field that the writer drops would be missing on both sides and still compare equal. The
    // checks on single fields below catch that.
    EXPECT_EQ(WriteScene(second), written);

    AllKinds* k = nullptr;
    for (GameObject* g : second.RootObjects())
        if (g->name() == "Holder") k = g->GetComponent<AllKinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -7);
    // Compared exactly: the decimal text written for a float has to read back as the same float.
    EXPECT_EQ(k->speed, 0.3f);
    EXPECT_EQ(k->label, "ha\xc3\xa9");
    EXPECT_EQ(k->v4.w, 4.0f);
    EXPECT_EQ(k->rot, Quaternion::Euler(30, 60, 0));
    EXPECT_EQ(k->tint, Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(k->area, Rect(1, 2, 30, 40));
    EXPECT_EQ(k->mode, Mode::Walk);
    EXPECT_FALSE(k->enabled);
    ASSERT_TRUE(k->target);
    EXPECT_EQ(k->target->name(), "Child");
    ASSERT_TRUE(k->probe);
    EXPECT_EQ(k->probe->speed, 0.1f);
    EXPECT_EQ(k->anchor->gameObject()->name(), "Target");
    EXPECT_EQ(k->spawn.path, "@templates/rock");
    ASSERT_TRUE(k->token);
    EXPECT_EQ(k->token->name, "red");
    EXPECT_EQ(k->home.at, Vector3(4, 5, 6));
    ASSERT_EQ(k->path.size(), 2u);
    EXPECT_EQ(k->path[1].wait, 3.0f);
    EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(k->targets.size(), 3u);
    // A null entry keeps its place, so the list stays three long and "/Holder" stays at index 2.
    EXPECT_FALSE(k->targets[1]);
    EXPECT_EQ(k->targets[2].get(), k->gameObject());
}

TEST_F(FieldRoundTripTest, WriterLeavesDefaultsOutAndKeepsFloatsShort) {
    Engine e{OptionsFor(content)};
    GameObject* g = e.CreateGameObject("G");
    auto* k = g->AddComponent<AllKinds>();
    // An untouched component shrinks to its type, the one key the loader cannot do without.
    EXPECT_EQ(WriteComponentJson(*k), nlohmann::json({{"type", "AllKinds"}}));
    EXPECT_EQ(WriteObjectJson(*g), nlohmann::json({{"name", "G"}, {"components", {{{"type", "AllKinds"}}}}}));
    k->speed = 0.1f;
    k->home.wait = 1.0f;
    nlohmann::json j = WriteComponentJson(*k);
    // A struct is written whole once one member differs: only wait was changed, yet "at" appears
    // with its zeros. Widened to double, 0.1f would print as 0.10000000149011612, so the writer
    // has to shorten it. The keys are in alphabetical order because nlohmann::json sorts them.
    EXPECT_EQ(j.dump(), R"({"home":{"at":[0.0,0.0,0.0],"wait":1.0},"speed":0.1,"type":"AllKinds"})");
    // With sparse off, fields that hold their defaults are written as well, which gives more keys.
    EXPECT_GT(WriteComponentJson(*k, /*sparse*/ false).size(), j.size());
}

TEST_F(FieldRoundTripTest, InlineRecipesAreWrittenBackInPlace) {
    Engine e{OptionsFor(content)};
    auto problems = LoadSceneText(
        e, R"({"objects": [{"name": "G", "components": [{"type": "AllKinds", "token": {"name": "blue"}}]}]})", "s");
    ASSERT_TRUE(problems.empty()) << AllText(problems);
    auto* k = e.Find("G")->GetComponent<AllKinds>();
    EXPECT_EQ(k->token->name, "blue");
    EXPECT_EQ(k->token.path, "@inline");
    // The asset's path is just "@inline", from which it could not be loaded again, so the recipe
    // object itself has to go back into the field.
    EXPECT_EQ(WriteComponentJson(*k)["token"], nlohmann::json({{"name", "blue"}}));
}

TEST_F(FieldRoundTripTest, CopierCopiesEveryKindAndDumpShowsEveryField) {
    Engine e{OptionsFor(content)};
    ASSERT_TRUE(LoadSceneText(e, kScene, "scenes/all.json").empty());
    AllKinds* from = nullptr;
    for (GameObject* g : e.RootObjects())
        if (g->name() == "Holder") from = g->GetComponent<AllKinds>();
    ASSERT_NE(from, nullptr);
    auto* to = e.CreateGameObject("Other")->AddComponent<AllKinds>();
    CopyFields(*from, *to, {});
    nlohmann::json a = WriteComponentJson(*from), b = WriteComponentJson(*to);
    // The source is disabled and the new component is not, so only the source's JSON has this key.
    a.erase("enabled");  // the flag is Instantiate's to copy, not a declared field
    EXPECT_EQ(a, b);
    std::string dump = DumpFields(*to);
    EXPECT_NE(dump.find("type: AllKinds\n"), std::string::npos);
    // Enum values are dumped by name, in quotes. The newline in the searched text makes sure that
    // the value ends there.
    EXPECT_NE(dump.find("mode: \"Walk\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("flag: true\n"), std::string::npos) << dump;
}

}  // namespace
}  // namespace tg::scenetest
