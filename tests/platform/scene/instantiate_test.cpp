/*
 * Copies a small object tree and checks where the references in the copy lead, what values it
 * carries and when its Awake runs. SetUp builds Deer with Head and Ear below it and an unrelated
 * Outside object, with fields that point both into the tree and out of it. References inward must
 * follow the copy, while those outward must keep their target. Copies are requested through the
 * engine, from a behaviour and from within an Awake, and an empty or destroyed template must give
 * null.
 */
#include "platform/scene/instantiate.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

// Instantiates from its own Awake, as spawners do.
struct SpawnOnAwake : Behaviour {
    TemplateRef what;
    Ref<GameObject> made;
    // With an empty template the call gives null and made stays empty, which the test of this type
    // relies on.
    void Awake() override { made = Instantiate(what, Vector3(0, 1, 0), Quaternion()); }
    // Only the template is declared as a field; made is a result that Awake fills in.
    void fields(Fields& f) override { f("what", what); }
};
TG_REGISTER_COMPONENT(SpawnOnAwake, "SpawnOnAwake");

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        outside = engine.CreateGameObject("Outside");
        outsideProbe = outside->AddComponent<Probe>();
        // Between Begin and EndConstruction, Awake is held back, so the references below are in
        // place when it runs. The Outside probe is added before this and wakes at once.
        engine.BeginConstruction();
        deer = engine.CreateGameObject("Deer");
        head = engine.CreateGameObject("Head", deer->transform());
        ear = engine.CreateGameObject("Ear", head->transform());
        ear->SetActive(false);
        headProbe = head->AddComponent<Probe>();
        headProbe->target = ear;
        kinds = deer->AddComponent<AllKinds>();
        kinds->target = head;
        kinds->probe = outsideProbe;
        kinds->anchor = ear->transform();
        kinds->spawn = TemplateRef{nullptr, head, "./Head"};
        // Mixes targets inside and outside the tree, so list elements have to be decided one by
        // one.
        kinds->targets = {head, outside, ear};
        kinds->path = {{Vector3(1, 2, 3), 0.5f}, {Vector3(4, 5, 6), 1.0f}};
        kinds->mode = Mode::Run;
        kinds->speed = 9.0f;
        kinds->enabled = false;
        engine.EndConstruction();
        // A position other than zero, so that a copy made without a pose can be told from one
        // placed at the origin.
        deer->transform()->SetPosition(Vector3(10, 0, 0));
    }
    void TearDown() override { SetLogQuiet(false); }
    Engine engine;
    // Created by the engine and never deleted by the fixture.
    GameObject *outside, *deer, *head, *ear;
    Probe *outsideProbe, *headProbe;
    AllKinds* kinds;
};

TEST_F(InstantiateTest, ReferencesIntoTheCopiedHierarchyPointIntoTheCopy) {
    GameObject* copy = InstantiateObject(engine, deer, Vector3(0, 0, 5), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, deer);
    // Searched from the copy's own transform, since the original tree has children with the same
    // names.
    GameObject* cHead = copy->transform()->Find("Head")->gameObject();
    GameObject* cEar = copy->transform()->Find("Head/Ear")->gameObject();
    auto* c = copy->GetComponent<AllKinds>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->target.get(), cHead);
    EXPECT_EQ(c->anchor.get(), cEar->transform());
    EXPECT_EQ(c->spawn.object.get(), cHead);
    EXPECT_EQ(c->probe.get(), outsideProbe) << "a reference outside the copy stays";
    ASSERT_EQ(c->targets.size(), 3u);
    EXPECT_EQ(c->targets[0].get(), cHead);
    EXPECT_EQ(c->targets[1].get(), outside);
    EXPECT_EQ(c->targets[2].get(), cEar);
    // The probe sits on a child of the copied root, so references are redirected below the root as
    // well.
    EXPECT_EQ(cHead->GetComponent<Probe>()->target.get(), cEar);
    // The original is untouched.
    EXPECT_EQ(kinds->target.get(), head);
    EXPECT_EQ(headProbe->target.get(), ear);
}

TEST_F(InstantiateTest, CopiesValuesFlagsAndPose) {
    GameObject* copy = InstantiateObject(engine, deer);
    auto* c = copy->GetComponent<AllKinds>();
    EXPECT_EQ(c->speed, 9.0f);
    EXPECT_EQ(c->mode, Mode::Run);
    ASSERT_EQ(c->path.size(), 2u);
    EXPECT_EQ(c->path[1].at, Vector3(4, 5, 6));
    EXPECT_EQ(c->path[1].wait, 1.0f);
    EXPECT_FALSE(c->enabled);
    // Ear was switched off before the copy, and its own flag has to come along.
    EXPECT_FALSE(copy->transform()->Find("Head/Ear")->gameObject()->activeSelf());
    EXPECT_EQ(copy->transform()->position(), Vector3(10, 0, 0)) << "no pose given: the original's";
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    auto* probe = copy->transform()->Find("Head")->gameObject()->GetComponent<Probe>();
    EXPECT_TRUE(probe->awoken);
    EXPECT_TRUE(probe->targetSetInAwake) << "references are set before Awake";
}

TEST_F(InstantiateTest, ASceneObjectTemplateFromABehaviour) {
    // The object pointer picks what to copy.
    TemplateRef t{nullptr, deer, "/Deer"};
    GameObject* copy = outsideProbe->Instantiate(t, Vector3(1, 1, 1), Quaternion());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 1, 1));
    EXPECT_EQ(copy->GetComponent<AllKinds>()->target.get(), copy->transform()->Find("Head")->gameObject());
}

TEST_F(InstantiateTest, InstantiateInAwakeCreatesTheCopyAtOnce) {
    auto* s = outside->AddComponent<SpawnOnAwake>();  // outside a batch: Awake already ran, with no template
    EXPECT_FALSE(s->made);
    engine.BeginConstruction();
    GameObject* spawner = engine.CreateGameObject("Spawner");
    auto* sp = spawner->AddComponent<SpawnOnAwake>();
    sp->what = TemplateRef{nullptr, head, "/Deer/Head"};
    engine.EndConstruction();
    // Awake ran inside EndConstruction, so the copy exists as soon as that returns.
    ASSERT_TRUE(sp->made);
    // The copied probe is awake too, although it was created while another Awake was still
    // running.
    EXPECT_TRUE(sp->made->GetComponent<Probe>()->awoken);
}

TEST_F(InstantiateTest, NothingToCopyGivesNullAndALogLine) {
    std::vector<std::string> lines;
    auto old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    // Taken while Ear still exists; the reference keeps its path text after the object has gone.
    TemplateRef removed{nullptr, ear, "/Deer/Head/Ear"};
    engine.Destroy(deer);
    engine.Step(0.02f);
    EXPECT_EQ(Instantiate(engine, TemplateRef{}), nullptr);
    EXPECT_EQ(Instantiate(engine, removed), nullptr);
    // Put back before the assertions, because a failed ASSERT leaves the test and the capture
    // refers to the local lines.
    SetLogCapture(old);
    ASSERT_EQ(lines.size(), 2u);
    // The second line belongs to the destroyed template and names it by the path kept in the
    // reference.
    EXPECT_NE(lines[1].find("/Deer/Head/Ear"), std::string::npos);
}

}  // namespace
}  // namespace tg::scenetest
