// The loading ring: fading in and out with the class-wide flag at any frame rate, the dot count restored
// after 0.35 s, a ring of no dots, the label's places, the scene's ring found again.
#include <cmath>
#include <string>

#include "game_fixture.h"
#include "menus/bl_loading.h"
#include "platform/render/gui_draw_list.h"
#include "platform/gui/gui_system.h"

namespace game::testing {
namespace {

class Loading : public GameFixture {
protected:
    void TearDown() override {
        bl_LoadingShared::Loading = false;
        GameFixture::TearDown();
    }
    bl_Loading* Ring() { return Make("Ring")->AddComponent<bl_Loading>(); }
    int Dots() {
        int n = 0;
        if (auto* list = tg::LastGuiDrawList(engine()))
            for (auto& item : list->items) n += item.widget == tg::GuiWidget::Texture;
        return n;
    }
    int Labels() {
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
    ring->steps = 12;
    Step(1, dt);
    EXPECT_EQ(ring->steps, 100);  // the full ring first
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
    Step(static_cast<int>(std::ceil(4.0f / dt)), dt);
    ASSERT_LE(ring->color.a, 0.01f);
    bl_LoadingShared::Loading = true;
    const float turned = ring->rotationOffset;
    Step(static_cast<int>(std::round(2.0f / dt)), dt);
    EXPECT_GT(ring->color.a, 0.95f);
    EXPECT_NEAR(ring->rotationOffset - turned, 180.0f, 90.0f * dt + 0.01f);
    EXPECT_EQ(Dots(), 100);
}

INSTANTIATE_TEST_SUITE_P(Menu, RingAtFrameRate, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 10.0f));

TEST_F(Loading, ARingOfNoDotsDrawsNothingAndDoesNotFail) {
    auto* ring = Ring();
    ring->steps = 0;
    bl_LoadingShared::Loading = true;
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
    EXPECT_EQ(ring->CanShowLabel, GetParam().shown);
    EXPECT_EQ(Labels(), GetParam().shown ? 1 : 0);
}

using P = bl_Loading::Place;
INSTANTIATE_TEST_SUITE_P(Menu, RingLabel,
                         ::testing::Values(LabelCase{P::Center, 25, 5, false}, LabelCase{P::Center, 36, 5, true},
                                           LabelCase{P::Left, 50, 25, false}, LabelCase{P::Left, 50, 26, true},
                                           LabelCase{P::Right, 50, 26, true}, LabelCase{P::Top, 10, 5, true},
                                           LabelCase{P::Down, 10, 5, true}));

TEST_F(Loading, InstanceIsLookedUpAgainAfterTheRingIsGone) {
    auto* first = Ring();
    EXPECT_EQ(bl_Loading::Instance(engine()), first);
    engine().Destroy(first->gameObject());
    Step();
    EXPECT_EQ(bl_Loading::Instance(engine()), nullptr);
    auto* second = Ring();
    EXPECT_EQ(bl_Loading::Instance(engine()), second);
}

}  // namespace
}  // namespace game::testing
