// What the hunter is shown of the controls: with mouse and keyboard a card of them on the first level of
// a run (gone after a while or at the first key), the touch controls only once the screen was touched.
#include <string>

#include "../scenarios/scenario_fixture.h"
#include "platform/app/screen.h"
#include "platform/gui/gui_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/gui_draw_list.h"
#include "player/fps_input_controller.h"

namespace game::testing {
namespace {

class ControlsCard : public ScenarioFixture {
protected:
    bool CardShown() {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.text == FPSInputController::kControlsCardText) return true;
        return false;
    }
    bool TouchControlsShown() {
        auto* input = engine().FindObjectOfType<FPSInputController>();
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (input && item.texture && item.texture == input->touchShoot.ImgBG.get()) return true;
        return false;
    }
};

class CardAtFrameRate : public ControlsCard, public ::testing::WithParamInterface<float> {};

TEST_P(CardAtFrameRate, ShowsOnTheFirstLevelOfARunForEightSeconds) {
    const float dt = GetParam();
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    EXPECT_TRUE(CardShown());
    EXPECT_FALSE(TouchControlsShown());
    Step(static_cast<int>(7.5f / dt), dt);
    EXPECT_TRUE(CardShown());
    Step(static_cast<int>(1.0f / dt) + 1, dt);
    EXPECT_FALSE(CardShown());
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));  // the next level of the run: no card
    EXPECT_FALSE(CardShown());
}

INSTANTIATE_TEST_SUITE_P(Player, CardAtFrameRate, ::testing::Values(1.0f / 60.0f, 1.0f / 10.0f));

TEST_F(ControlsCard, AKeyClosesItAndATouchBringsTheTouchControls) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    tg::InputFrame key;
    key.keys.push_back(tg::Key::R);
    input().Push(key);
    Step(2);
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(TouchControlsShown());
    tg::InputFrame touch;
    tg::Touch t;
    t.fingerId = 0;
    t.position = {640, 360};
    t.phase = tg::TouchPhase::Began;
    touch.touches.push_back(t);
    input().Push(touch);
    Step(2);
    EXPECT_TRUE(TouchControlsShown());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ControlsCard, AClickBackIntoTheGameLocksTheMouseAgain) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    EXPECT_TRUE(tg::CursorLocked(engine()));
    tg::SetCursorLocked(engine(), false);  // as a pause leaves it
    tg::InputFrame click;
    click.keys.push_back(tg::Key::Mouse0);
    input().Push(click);
    input().Push({});
    Step(2);
    EXPECT_TRUE(tg::CursorLocked(engine()));
}

}  // namespace
}  // namespace game::testing
