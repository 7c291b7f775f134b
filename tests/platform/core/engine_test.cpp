/*
 * Fixes the engine's behaviour frame by frame: which entry points run and in what order, and how
 * removals, delayed calls, game time, tags and scene loads fit between them. Tests move time
 * themselves by stepping an engine with a chosen frame length, so nothing depends on the real
 * clock. Recorder components write their calls as text into the shared g_events, which a test
 * clears before the stretch it cares about and then compares in order; Counter is used where only
 * the number of calls matters. The fixture brings one engine per test, and tests that run several
 * cases from a clean state make more.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tg {
namespace {

// One list for all recorders, so the order between components shows too. It outlives every engine,
// hence the clearing between tests and cases.
std::vector<std::string> g_events;

// Logs each call as "id.Name". The id is read at the moment of the call, so an event from before
// the id is set carries the default "r".
struct Recorder : Behaviour {
    std::string id = "r";
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void FixedUpdate() override { g_events.push_back(id + ".FixedUpdate"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnGUI() override { g_events.push_back(id + ".OnGUI"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
    void later() { g_events.push_back(id + ".later"); }
    void hit(float v) { g_events.push_back(id + ".hit" + std::to_string(static_cast<int>(v))); }
    // Registers methods under the names that Invoke and SendMessage look up. One takes no argument
    // and one a float, to cover both forms.
    void methods(Methods& m) override {
        m("later", &Recorder::later);
        m("hit", &Recorder::hit);
    }
};

struct Counter : Behaviour {
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    // Without an object given, it makes one named like the id. With one given, the id is just the
    // log prefix and may differ from the object's name.
    Recorder* Make(const std::string& id, GameObject* on = nullptr) {
        GameObject* o = on ? on : engine.CreateGameObject(id);
        auto* r = o->AddComponent<Recorder>();
        r->id = id;  // set after Awake on purpose: Awake logs the default id
        return r;
    }
    // The default length equals the default physics step of 0.02, so a plain frame holds one
    // FixedUpdate at normal time scale.
    void Frame(float dt = 0.02f) { engine.Step(dt); }
    Engine engine;
};

TEST_F(EngineTest, EntryPointsRunInFrameOrder) {
    // Inside the batch Awake is held back until EndConstruction. Clearing the log after that
    // leaves just what the first frame itself does.
    engine.BeginConstruction();
    Make("a");
    engine.EndConstruction();
    g_events.clear();
    Frame(0.02f);  // exactly one physics step
    std::vector<std::string> expected = {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(EngineTest, CreatedDeferredInBatchAndStartWaitsForEnable) {
    engine.BeginConstruction();
    GameObject* o = engine.CreateGameObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->id = "a";
    // Switched off while the batch is still open, before the component has been created, so no
    // OnEnable is due at EndConstruction.
    r->enabled = false;
    EXPECT_TRUE(g_events.empty());  // nothing created while the batch is open
    engine.EndConstruction();
    EXPECT_EQ(g_events, std::vector<std::string>{"a.Awake"});  // disabled components are still created
    Frame();
    EXPECT_EQ(g_events.size(), 1u);  // disabled: no Start, no Update
    // The log is read after the next frame, so this fixes OnEnable's place before Start, not
    // whether it runs at the assignment or in the frame.
    r->enabled = true;
    Frame();
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                         "a.LateUpdate", "a.OnGUI"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(EngineTest, InactiveObjectsAreCreatedOnFirstActivationOnly) {
    GameObject* parent = engine.CreateGameObject("p");
    parent->SetActive(false);
    GameObject* child = engine.CreateGameObject("c", parent->transform());
    // The child was never switched off itself; it is inactive through its parent.
    EXPECT_FALSE(child->activeInHierarchy());
    Make("c", child);
    Frame();
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    // Awake logs "c" here and not the default id, because Make had set the id long before the
    // first activation.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Off and on again before any frame has run: OnDisable and OnEnable follow at once, while the
    // pending Start still runs a single time.
    parent->SetActive(false);
    parent->SetActive(true);
    Frame();
    std::vector<std::string> expected = {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start",
                                         "c.FixedUpdate", "c.Update", "c.LateUpdate", "c.OnGUI"};
    EXPECT_EQ(g_events, expected);  // Awake once; Start once
}

TEST_F(EngineTest, DestroyRemovesAtFrameEndWithChildrenAndHandlesTestFalse) {
    GameObject* parent = engine.CreateGameObject("p");
    GameObject* child = engine.CreateGameObject("c", parent->transform());
    Recorder* rc = Make("c", child);
    // Handles have to be taken before the removal. Afterwards the plain pointers must not be used,
    // and only the handles can tell that their targets are gone.
    Ref<GameObject> hp = parent, hc = child;
    Ref<Recorder> hr = rc;
    Frame();
    engine.Destroy(parent);
    EXPECT_TRUE(hp);  // still there until the end of the frame
    g_events.clear();
    Frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    // The doomed object still takes part in its last frame, and OnDestroy comes after everything
    // else it logs.
    EXPECT_EQ(g_events.back(), "c.OnDestroy");
    // Going through a dead handle throws before later() is reached.
    EXPECT_THROW(hr->later(), MissingReference);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineTest, DestroyWithDelayUsesGameTime) {
    GameObject* o = engine.CreateGameObject("o");
    Ref<GameObject> h = o;
    engine.Destroy(o, 0.1f);
    // Four frames make 0.08 s, short of 0.1. The paused frames add nothing, so the single frame
    // after them is the one that reaches it.
    for (int i = 0; i < 4; ++i) Frame(0.02f);
    EXPECT_TRUE(h);
    engine.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_TRUE(h);  // paused game time does not count
    engine.time().timeScale = 1;
    Frame(0.02f);
    EXPECT_FALSE(h);
}

TEST_F(EngineTest, DestroyingAComponentLeavesTheObject) {
    GameObject* o = engine.CreateGameObject("o");
    Recorder* r = Make("x", o);
    Ref<Recorder> h = r;
    engine.Destroy(r);
    Frame();
    EXPECT_FALSE(h);
    // Reads through the object itself, which is valid only because destroying a component leaves
    // its owner alone.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(o->transform(), nullptr);
}

TEST_F(EngineTest, DelayedCallsRunInOrderAndAreDroppedWithTheirObject) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    // Due at 0.05, 0.03 and 0.03. The second frame, at 0.04, runs b's call and then a's, as equal
    // times keep the order of asking; the third, at 0.06, runs a's first one.
    a->Invoke("later", 0.05f);
    b->Invoke("later", 0.03f);
    a->Invoke("later", 0.03f);
    EXPECT_TRUE(a->IsInvoking("later"));
    g_events.clear();
    for (int i = 0; i < 3; ++i) Frame(0.02f);  // t = 0.06
    std::vector<std::string> calls;
    for (auto& e : g_events)
        if (e.ends_with(".later")) calls.push_back(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.later", "a.later", "a.later"}));

    a->Invoke("later", 0.05f);
    // The object goes at the end of the first frame, at 0.02 s, well before its call is due.
    engine.Destroy(a->gameObject());
    g_events.clear();
    for (int i = 0; i < 3; ++i) Frame(0.02f);
    for (auto& e : g_events) EXPECT_FALSE(e.ends_with(".later"));
}

TEST_F(EngineTest, CancelInvokeByNameOrAll) {
    Recorder* a = Make("a");
    a->Invoke("later", 0.01f);
    a->Invoke("hit", 0.01f);
    // Cancelling by name leaves calls under other names waiting; without a name it drops the
    // component's whole list.
    a->CancelInvoke("later");
    EXPECT_FALSE(a->IsInvoking("later"));
    EXPECT_TRUE(a->IsInvoking("hit"));
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking());
}

TEST_F(EngineTest, TimeScaleZeroStopsGameTimeStepsAndCallsButNotRealTime) {
    Counter* c = engine.CreateGameObject("c")->AddComponent<Counter>();
    Recorder* r = Make("r");
    r->Invoke("later", 0.01f);
    engine.time().timeScale = 0;
    g_events.clear();
    // 30 frames of 1/60 make half a second of real time, far past the 0.01 s delay, which counts
    // game time and so never comes due.
    for (int i = 0; i < 30; ++i) Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.time().time, 0.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
    EXPECT_NEAR(engine.time().unscaledTime, 0.5f, 1e-4);
    EXPECT_EQ(c->fixed, 0);
    EXPECT_EQ(c->updates, 30);  // frames go on
    for (auto& e : g_events) EXPECT_NE(e, "r.later");
}

TEST_F(EngineTest, PhysicsStepsPerFrame) {
    struct Case { float frame, step, scale; int frames; int expectedSteps; };
    // Steps are whole multiples of game time, and the rest is carried over: two frames of 0.05
    // give 2 steps and then 3, from the 0.01 left behind. A frame cut to 1/3 s holds 16.7 steps of
    // 0.02, so 16 run. At 0.0005 a frame would hold 33, and the cap makes it 20.
    const Case cases[] = {
        {1.0f / 60, 0.02f, 1.0f, 60, 50},   // one second of game time
        {0.02f, 0.02f, 1.0f, 10, 10},
        {0.05f, 0.02f, 1.0f, 2, 5},
        {1.0f / 60, 0.02f, 0.5f, 60, 25},
        {1.0f, 0.02f, 1.0f, 1, 16},         // a long frame counts as 1/3 s
        {1.0f / 60, 0.001f, 1.0f, 1, 16},
        {1.0f / 60, 0.0005f, 1.0f, 1, 20},  // capped per frame
    };
    for (const Case& cs : cases) {
        // A new engine per case, so time left over from one does not add a step to the next.
        Engine e;
        Counter* c = e.CreateGameObject("c")->AddComponent<Counter>();
        e.time().fixedDeltaTime = cs.step;
        e.time().timeScale = cs.scale;
        for (int i = 0; i < cs.frames; ++i) e.Step(cs.frame);
        EXPECT_EQ(c->fixed, cs.expectedSteps) << cs.frame << " " << cs.step << " " << cs.scale;
    }
}

TEST_F(EngineTest, DeltaTimeInsideStepsIsTheStepLength) {
    struct Probe : Behaviour {
        // Starts at a value no step length can have, so a FixedUpdate that never ran would show.
        float seen = -1;
        void FixedUpdate() override { seen = Time().deltaTime; }
    };
    Probe* p = engine.CreateGameObject("p")->AddComponent<Probe>();
    engine.time().fixedDeltaTime = 0.01f;
    Frame(0.05f);
    // The step's own length is seen inside FixedUpdate, and the frame's length is back once the
    // frame is over.
    EXPECT_FLOAT_EQ(p->seen, 0.01f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
}

TEST_F(EngineTest, FindByTagUsesActiveObjectsOnly) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    EXPECT_EQ(engine.FindGameObjectsWithTag("Enemy").size(), 2u);
    a->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Enemy"), b);
    // Changing the tag moves b from one list to the other. The next search for "Enemy" finds
    // nothing, as a still has that tag but is inactive.
    b->SetTag("scene");
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(engine.FindWithTag("scene"), b);
    engine.Destroy(b);
    Frame();
    EXPECT_EQ(engine.FindWithTag("scene"), nullptr);
}

// Removals of several objects at once (a subtree, a scene) leave the others in their tag lists, in order.
TEST_F(EngineTest, RemovedObjectsLeaveTheirTagListsAndTheRestKeepTheirOrder) {
    GameObject* herd = engine.CreateGameObject("herd");
    std::vector<GameObject*> animals;
    // Even numbers hang under the herd and multiples of 3 are prey. Removing the herd and number 5
    // leaves 1, 3 and 7: two enemies and one prey.
    for (int i = 0; i < 9; ++i) {
        GameObject* parent = i % 2 == 0 ? herd : nullptr;
        GameObject* a = engine.CreateGameObject("a" + std::to_string(i), parent ? parent->transform() : nullptr);
        a->SetTag(i % 3 == 0 ? "Prey" : "Enemy");
        animals.push_back(a);
    }
    engine.Destroy(herd);  // takes the even ones with it
    engine.Destroy(animals[5]);
    Frame();
    // The vector still holds pointers to removed animals, so only the survivors' entries may be
    // used from here on.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{animals[1], animals[7]}));
    EXPECT_EQ(engine.FindGameObjectsWithTag("Prey"), (std::vector<GameObject*>{animals[3]}));
    EXPECT_EQ(engine.FindWithTag("Prey"), animals[3]);
}

TEST_F(EngineTest, SendMessageReachesEveryComponentThatHasTheName) {
    GameObject* o = engine.CreateGameObject("o");
    Make("x", o);
    Make("y", o);
    g_events.clear();
    // Components answer in the order they were added, and the integer reaches hit as a float. A
    // name that nobody registered is passed over without an event.
    o->SendMessage("hit", 3);
    o->SendMessage("nobodyHasThis", 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"x.hit3", "y.hit3"}));
}

TEST_F(EngineTest, SceneLoadFinishesNextFrameKeepsKeptObjectsAndDropsCalls) {
    int loads = 0;
    // Each scene is one object named after its index, so Find can tell which scene is in. The 3 is
    // the number of scenes, which makes 0 to 2 valid and 7 not.
    engine.SetSceneLoader([&](Engine& e, int index) {
        ++loads;
        e.CreateGameObject("scene" + std::to_string(index));
    }, 3);
    engine.LoadSceneNow(0);
    GameObject* kept = engine.CreateGameObject("ads");
    engine.DontDestroyOnLoad(kept);
    Recorder* r = Make("gone");
    // Due at 0.5 s, within the 40 frames (0.8 s) run below, so its absence means it was dropped
    // and not merely late.
    r->Invoke("later", 0.5f);
    Ref<Recorder> hr = r;
    engine.LoadScene(2);
    // LoadScene only asks, unlike LoadSceneNow: until the next frame the old index and objects are
    // still there.
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_NE(engine.Find("scene0"), nullptr);
    g_events.clear();
    for (int i = 0; i < 40; ++i) Frame(0.02f);
    EXPECT_EQ(engine.sceneIndex(), 2);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(engine.Find("scene0"), nullptr);
    EXPECT_NE(engine.Find("scene2"), nullptr);
    EXPECT_NE(engine.Find("ads"), nullptr);
    EXPECT_FALSE(hr);
    for (auto& e : g_events) EXPECT_NE(e, "gone.later");
    // A refused index leaves the present scene running.
    engine.LoadScene(7);  // not in the list: refused
    Frame();
    EXPECT_EQ(engine.sceneIndex(), 2);
}

TEST_F(EngineTest, KeptObjectsKeepTheirPendingRemovalsAndDelayedCallsAcrossASceneLoad) {
    engine.SetSceneLoader([](Engine& e, int index) { e.CreateGameObject("scene" + std::to_string(index)); }, 2);
    engine.LoadSceneNow(0);
    GameObject* kept = engine.CreateGameObject("kept");
    // Only kept is marked here; its child comes along as part of its tree, while the passenger is
    // a root of its own and needs its own mark.
    engine.DontDestroyOnLoad(kept);
    Recorder* caller = Make("caller", kept);
    GameObject* child = engine.CreateGameObject("child", kept->transform());
    GameObject* passenger = engine.CreateGameObject("passenger");
    engine.DontDestroyOnLoad(passenger);
    Ref<GameObject> hChild = child, hPassenger = passenger, hKept = kept;
    caller->Invoke("later", 0.3f);
    engine.Destroy(child, 0.2f);
    engine.Destroy(passenger, 0.4f);
    engine.LoadScene(1);
    g_events.clear();
    Frame(0.02f);
    ASSERT_NE(engine.Find("scene1"), nullptr);
    // Right after the load, the removals must be neither carried out early nor forgotten.
    EXPECT_TRUE(hChild && hPassenger);
    for (int i = 0; i < 25; ++i) Frame(0.02f);  // t = 0.52
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hPassenger);
    EXPECT_TRUE(hKept);
    // Exactly once: the call was not lost with the old scene, nor queued a second time by the
    // load.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "caller.later"), 1);
}

// A frame of 0.1 s holds five physics steps; a delay asked for in the first (at 0.02 s) is due at 0.07 s,
// inside the same frame, not 0.05 s after the frame's clock.
TEST_F(EngineTest, DelaysAskedInsideAPhysicsStepCountFromThatStepsClock) {
    struct StepAsker : Recorder {
        Ref<GameObject> victim;
        bool asked = false;
        // Asks in the first step only. Asking in all five would make calls due at 0.07, 0.09, 0.11
        // and on, two of them inside the frame, and the count of 1 would fail.
        void FixedUpdate() override {
            if (asked) return;
            asked = true;
            Invoke("later", 0.05f);
            engine().Destroy(victim.get(), 0.05f);
        }
    };
    auto* asker = engine.CreateGameObject("asker")->AddComponent<StepAsker>();
    asker->id = "asker";
    GameObject* victim = engine.CreateGameObject("victim");
    asker->victim = victim;
    Ref<GameObject> hVictim = victim;
    g_events.clear();
    Frame(0.1f);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "asker.later"), 1);
    EXPECT_FALSE(hVictim);
}

// A load asked for from a frozen or slowed scene (an end screen, a pause) must not start the next one frozen.
TEST_F(EngineTest, EverySceneLoadStartsAtTimeScaleOneAndTheDefaultStep) {
    engine.SetSceneLoader([](Engine&, int) {}, 2);
    engine.LoadSceneNow(0);
    // One frozen and one slowed scene, each also with a changed step length, to show that the load
    // resets both values.
    for (float scale : {0.0f, 0.25f}) {
        engine.time().timeScale = scale;
        engine.time().fixedDeltaTime = 0.005f;
        engine.LoadScene(1);
        Frame();
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f) << scale;
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f) << scale;
        // The frame that does the load already runs at the new scale: at scale 0 its deltaTime
        // would be 0.
        EXPECT_GT(engine.time().deltaTime, 0.0f) << scale;
    }
}

TEST_F(EngineTest, AMissingReferenceIsLoggedOnceAndTheGameGoesOn) {
    struct Broken : Behaviour {
        Ref<GameObject> target;
        int reached = 0;
        void Update() override {
            // Counted before the failing line, so it goes up in every frame although Update never
            // gets to its end. The target is left unset on purpose.
            ++reached;
            target->SetActive(false);
        }
    };
    std::vector<std::string> lines;
    auto old = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    SetLogQuiet(true);
    Broken* b = engine.CreateGameObject("b")->AddComponent<Broken>();
    for (int i = 0; i < 5; ++i) Frame();
    // Put back before the checks: a failed ASSERT returns at once and would leave a capture that
    // writes to a vector already gone.
    SetLogCapture(old);
    SetLogQuiet(false);
    EXPECT_EQ(b->reached, 5);
    // One line for five failures; the repeats are swallowed so that a broken component cannot
    // flood the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Update"), std::string::npos);
}

TEST_F(EngineTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Makes one component in all. Without the flag the second frame would add another,
            // with its own Awake in the log.
            if (done) return;
            done = true;
            auto* r = engine().CreateGameObject("spawned")->AddComponent<Recorder>();
            r->id = "s";
        }
    };
    engine.CreateGameObject("sp")->AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // created at once, id set after
    g_events.clear();
    // A frame of no length has no physics step, which is why FixedUpdate is not expected, yet
    // Start and the per-frame calls still run.
    Frame(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate", "s.OnGUI"}));
}

// A component that stops one of its calls in that call: from the next frame on only that call is gone, the
// others and its removal go on as before, and the other components keep their order. Resumed, it is called
// again, after those already in that list, once a frame however often it was stopped and resumed.
TEST_F(EngineTest, StoppedCallsLeaveOnlyThatCallUntilResumed) {
    struct Stopper : Recorder {
        uint32_t stop = 0;
        bool bounce = false;  // resume at once, before the engine has taken it out of the list
        // Runs at the end of each overridden call and acts only in the chosen one, so the stop is
        // asked for while the engine is calling that very entry. A stop of 0 means none.
        void Called(uint32_t entry) {
            if (entry != stop) return;
            StopCalls(entry);
            if (bounce) ResumeCalls(entry);
        }
        void Resume() { ResumeCalls(stop); }
        // Logs first and stops after, so the call that stops itself is still in the log for that
        // frame.
        void FixedUpdate() override { Recorder::FixedUpdate(), Called(kEntryFixedUpdate); }
        void Update() override { Recorder::Update(), Called(kEntryUpdate); }
        void LateUpdate() override { Recorder::LateUpdate(), Called(kEntryLateUpdate); }
        void OnGUI() override { Recorder::OnGUI(), Called(kEntryGUI); }
    };
    // Stopping removes one a-event and leaves the rest in place. After resuming, a comes behind b
    // in that one list, because it joins at the end, and keeps its place ahead of b in the others.
    const struct {
        uint32_t entry;
        std::vector<std::string> stopped, resumed;  // one frame's calls
    } cases[] = {
        {kEntryFixedUpdate,
         {"b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"},
         {"b.FixedUpdate", "a.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"}},
        {kEntryUpdate,
         {"a.FixedUpdate", "b.FixedUpdate", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"},
         {"a.FixedUpdate", "b.FixedUpdate", "b.Update", "a.Update", "a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"}},
        {kEntryLateUpdate,
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "b.LateUpdate", "a.OnGUI", "b.OnGUI"},
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "b.LateUpdate", "a.LateUpdate", "a.OnGUI", "b.OnGUI"}},
        {kEntryGUI,
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnGUI"},
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnGUI", "a.OnGUI"}},
    };
    for (const auto& c : cases) {
        Engine e;
        auto* a = e.CreateGameObject("a")->AddComponent<Stopper>();
        a->id = "a";
        a->stop = c.entry;
        e.CreateGameObject("b")->AddComponent<Recorder>()->id = "b";
        // Uncompared first frame: Start runs here, and the chosen call runs one last time and
        // stops itself.
        e.Step(0.02f);  // one physics step a frame
        // Two frames, so that a call which came back by itself after one would be caught.
        for (int frame = 0; frame < 2; ++frame) {
            g_events.clear();
            e.Step(0.02f);
            EXPECT_EQ(g_events, c.stopped) << "entry " << c.entry << ", frame " << frame;
        }
        // Resume reads stop, so it has to come before stop is cleared. Clearing is needed too, or
        // the first resumed call would stop itself again.
        a->Resume();
        a->stop = 0;
        for (int frame = 0; frame < 2; ++frame) {
            g_events.clear();
            e.Step(0.02f);
            EXPECT_EQ(g_events, c.resumed) << "entry " << c.entry << ", resumed frame " << frame;
        }
        // Stopped and resumed within one call: still called, once a frame.
        a->stop = c.entry;
        a->bounce = true;
        // The first bounce happens in this frame. The compared frame after it would show a call
        // that was lost or entered twice in the list.
        e.Step(0.02f);
        g_events.clear();
        e.Step(0.02f);
        EXPECT_EQ(g_events, c.resumed) << "entry " << c.entry << ", stopped and resumed";
        g_events.clear();
        e.Destroy(a->gameObject());
        // With no length the frame has no physics step, but the removal at its end still happens,
        // even for a component that stopped and resumed its calls.
        e.Step(0.0f);
        EXPECT_NE(std::find(g_events.begin(), g_events.end(), "a.OnDestroy"), g_events.end()) << "entry " << c.entry;
        EXPECT_EQ(e.Find("a"), nullptr);
    }
}

}  // namespace
}  // namespace tg
