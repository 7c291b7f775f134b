// The loading ring: fading in and out with the class-wide flag at any frame rate, the dot count restored
// after 0.35 s, a ring of no dots, the label's places, the scene's ring found again.
#include <cmath>
#include <string>

#include "test_paths.h"
#include "game_fixture.h"
#include "platform/scene/scene_list.h"
#include "menus/bl_loading.h"
#include "platform/render/gui_draw_list.h"
#include "platform/gui/gui_system.h"

namespace game::testing {
namespace {

// Plays the loading ring bl_Loading by itself and on the shipped main menu, and judges it by its
// fields and by the pictures and labels in the last GUI draw list. The ring fades in while the
// flag bl_LoadingShared::Loading is set and fades out while it is clear. That flag is shared by
// all rings and outlives a test's engine, so TearDown clears it for the next test. The later tests
// go through a real scene request, which sets the flag, and the arrival of the next scene, which
// clears it.
class Loading : public GameFixture {
protected:
    void TearDown() override {
        bl_LoadingShared::Loading = false;
        GameFixture::TearDown();
    }
    bl_Loading* Ring() { return Make("Ring")->AddComponent<bl_Loading>(); }
    // Pictures drawn with a ring's dot (other pictures of the scene are not counted).
    int Dots() {
        // An item counts when its texture is the one a ring draws with: m_Texture if set,
        // otherwise tex. Two rings sharing a texture would count each item twice, so the exact
        // counts hold for a single ring.
        int n = 0;
        const auto rings = engine().FindObjectsOfType<bl_Loading>();
        if (auto* list = tg::LastGuiDrawList(engine()))
            for (auto& item : list->items)
                for (bl_Loading* r : rings)
                    n += item.widget == tg::GuiWidget::Texture && item.texture &&
                         item.texture == (r->m_Texture ? r->m_Texture.get() : r->tex.get());
        return n;
    }
    int Labels() {
        // Counts every label of the frame, not just the ring's, so it suits only scenes where
        // nothing else draws one.
        int n = 0;
        if (auto* list = tg::LastGuiDrawList(engine()))
            for (auto& item : list->items) n += item.widget == tg::GuiWidget::Label;
        return n;
    }
};

class RingAtFrameRate : public Loading, public ::testing::WithParamInterface<float> {};

TEST_P(RingAtFrameRate, FadesOutAfterTheSceneStartsAndStopsDrawing) {
    const float dt = GetParam();
    auto* ring = Ring();
    // Set before the first frame, so the ring has to remember 12 while it shows 100.
    ring->steps = 12;
    Step(1, dt);
    EXPECT_EQ(ring->steps, 100);  // the full ring first
    // Just past the 0.35 s: about 24 frames at 60 per second, 4 at 10.
    Step(static_cast<int>(std::ceil(0.4f / dt)), dt);
    EXPECT_EQ(ring->steps, 12);
    // The fade is a per-frame lerp by dt x FadeSpeed: the same within a few frames at any rate.
    const int frames = static_cast<int>(std::ceil(3.0f / dt));
    Step(frames, dt);
    EXPECT_LE(ring->color.a, 0.01f);
    EXPECT_EQ(Dots(), 0);
}

TEST_P(RingAtFrameRate, FadesBackInWhileLoadingAndTurns) {
    const float dt = GetParam();
    auto* ring = Ring();
    ring->AutoRotation = true;
    ring->RotationSpeed = 90.0f;
    // Long enough for the opening full ring and the whole fade, so the fade back in starts from
    // nothing.
    Step(static_cast<int>(std::ceil(4.0f / dt)), dt);
    ASSERT_LE(ring->color.a, 0.01f);
    bl_LoadingShared::Loading = true;
    // The ring has been turning during the fade out too, so only the difference from here is
    // measured.
    const float turned = ring->rotationOffset;
    Step(static_cast<int>(std::round(2.0f / dt)), dt);
    EXPECT_GT(ring->color.a, 0.95f);
    // 90 degrees a second for 2 s is 180. The slack is one frame's turn, 9 degrees at 10 frames
    // per second.
    EXPECT_NEAR(ring->rotationOffset - turned, 180.0f, 90.0f * dt + 0.01f);
    EXPECT_EQ(Dots(), 100);
}

INSTANTIATE_TEST_SUITE_P(Menu, RingAtFrameRate, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 10.0f));

struct SizeCase {
    int screenHeight;
    float designHeight;  // 0: sizes in pixels
    float scale;         // expected: the dots and the radius are this many times their written size
};

class RingSize : public Loading, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RingSize, FollowsTheScreenHeightWhenWrittenForOne) {
    // Multiplied before dividing to keep the whole-number result close: 480 gives 7680 / 9 = 853.
    engine().info().screenWidth = GetParam().screenHeight * 16 / 9;
    engine().info().screenHeight = GetParam().screenHeight;
    auto* ring = Ring();
    ring->anchor = {0.5f, 0.5f};
    ring->anchorIsFraction = true;
    ring->radius = 40.0f;
    ring->size = {8.0f, 18.0f};
    ring->designHeight = GetParam().designHeight;
    bl_LoadingShared::Loading = true;
    Step(2);
    const tg::GuiDrawList* list = tg::LastGuiDrawList(engine());
    ASSERT_TRUE(list);
    const float k = GetParam().scale, cy = 0.5f * GetParam().screenHeight;
    int dots = 0;
    for (const tg::GuiDrawItem& item : list->items) {
        if (item.widget != tg::GuiWidget::Texture) continue;
        ++dots;
        EXPECT_NEAR(item.rect.width, 8.0f * k, 1e-3f);
        EXPECT_NEAR(item.rect.height, 18.0f * k, 1e-3f);
        // Each dot's rect has its centre straight below the ring's centre, so the turn round the
        // ring is not part of the rect. At 1080 written for 720, k is 1.5: the dot is 27 high and
        // its centre lies 60 below 540.
        EXPECT_NEAR(item.rect.y + 0.5f * item.rect.height - cy, 40.0f * k, 1e-3f) << "the ring's radius";
    }
    EXPECT_EQ(dots, 100);
}

// The scale is the screen height over the design height, 1080 / 720 = 1.5, and stays 1 when the
// design height is 0.
INSTANTIATE_TEST_SUITE_P(Menu, RingSize,
                         ::testing::Values(SizeCase{720, 0, 1}, SizeCase{1080, 0, 1}, SizeCase{720, 720, 1},
                                           SizeCase{1080, 720, 1.5f}, SizeCase{480, 720, 480.0f / 720.0f}));

TEST_F(Loading, ARingOfNoDotsDrawsNothingAndDoesNotFail) {
    auto* ring = Ring();
    ring->steps = 0;
    bl_LoadingShared::Loading = true;
    // About half a second, past the moment the dot count is restored, so the count of 0 is checked
    // after that step as well.
    Step(30);
    EXPECT_EQ(ring->steps, 0);
    EXPECT_EQ(Dots(), 0);
}

struct LabelCase {
    bl_Loading::Place place;
    float radius, sizeX;
    bool shown;
};

class RingLabel : public Loading, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RingLabel, DrawnOnlyWhereItFits) {
    auto* ring = Ring();
    ring->m_Place = GetParam().place;
    ring->radius = GetParam().radius;
    ring->size = {GetParam().sizeX, 20.0f};
    bl_LoadingShared::Loading = true;
    Step(2);
    // The ring's own flag and the label really drawn have to agree.
    EXPECT_EQ(ring->CanShowLabel, GetParam().shown);
    EXPECT_EQ(Labels(), GetParam().shown ? 1 : 0);
}

using P = bl_Loading::Place;
// Left is tried on both sides of its limit: at radius 50 a dot 25 wide gives no label and 26 does.
// Center depends on the radius, while Top and Down show the label even at radius 10.
INSTANTIATE_TEST_SUITE_P(Menu, RingLabel,
                         ::testing::Values(LabelCase{P::Center, 25, 5, false}, LabelCase{P::Center, 36, 5, true},
                                           LabelCase{P::Left, 50, 25, false}, LabelCase{P::Left, 50, 26, true},
                                           LabelCase{P::Right, 50, 26, true}, LabelCase{P::Top, 10, 5, true},
                                           LabelCase{P::Down, 10, 5, true}));

TEST_F(Loading, InstanceIsLookedUpAgainAfterTheRingIsGone) {
    auto* first = Ring();
    EXPECT_EQ(bl_Loading::Instance(engine()), first);
    engine().Destroy(first->gameObject());
    // The destroyed ring is gone after a frame; the lookup must then give null, not the old
    // pointer.
    Step();
    EXPECT_EQ(bl_Loading::Instance(engine()), nullptr);
    auto* second = Ring();
    EXPECT_EQ(bl_Loading::Instance(engine()), second);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Asks for scene `index` once, from its first per-frame call (inside a frame, as a button or a delayed
// call would).
class RequestLoad : public tg::Behaviour {
public:
    int index = 0;
    void Update() override {
        if (done_) return;
        // Marked before the request, so later frames cannot ask for the load again.
        done_ = true;
        engine().LoadScene(index);
    }

private:
    bool done_ = false;
};

class LoadingOnLoad : public Loading {
protected:
    void SetUp() override {
        Loading::SetUp();
        // The measured times are class-wide like the flag; one left by an earlier test could keep
        // the ring hidden in this one.
        bl_Loading::loadSeconds.clear();
        engine().info().contentDir = TALLGRASS_CONTENT_DIR;
        // The same menu stands at 0 and 1, so there is a ring both before and after the load. The
        // list's name is part of the keys of loadSeconds, as in "campaign:1".
        tg::InstallSceneList(engine(), {"campaign", "", {"scenes/main_menu.json", "scenes/main_menu.json"}});
        engine().LoadSceneNow(0);
        Step(240);  // the scene's ring has faded out
    }
    // Looked up on each call, because a load replaces the ring and a kept pointer would dangle.
    bl_Loading* SceneRing() { return bl_Loading::Instance(engine()); }
    void Request(int index) { Make("Request")->AddComponent<RequestLoad>()->index = index; }
};

TEST_F(LoadingOnLoad, ARequestedLoadShowsTheRingAtOnceAndTheNextSceneClearsIt) {
    ASSERT_NE(SceneRing(), nullptr);
    ASSERT_EQ(Dots(), 0);
    Request(1);
    // The request and the ring fall in the same frame, at full alpha with no fade in; the scene
    // changes only in the next one.
    Step();
    EXPECT_TRUE(bl_LoadingShared::Loading);
    EXPECT_EQ(Dots(), SceneRing()->steps);
    EXPECT_FLOAT_EQ(SceneRing()->color.a, 1.0f);
    Step();
    EXPECT_EQ(engine().sceneIndex(), 1);
    EXPECT_FALSE(bl_LoadingShared::Loading);
    ASSERT_EQ(bl_Loading::loadSeconds.count("campaign:1"), 1u);
    EXPECT_LE(bl_Loading::loadSeconds["campaign:1"], 0.1f);  // headless frames take 1/60 s
}

TEST_F(LoadingOnLoad, ASceneThatLoadedQuicklyLastTimeShowsNoRing) {
    bl_Loading::loadSeconds["campaign:1"] = 0.05f;
    Request(1);
    Step();
    EXPECT_FALSE(bl_LoadingShared::Loading);
    EXPECT_EQ(Dots(), 0);
    bl_Loading::loadSeconds["campaign:1"] = 0.4f;
    // Lets the first load finish, so the second request is made from the new scene.
    Step(2);
    Request(1);
    Step();
    EXPECT_TRUE(bl_LoadingShared::Loading);
}

}  // namespace
}  // namespace game::testing
