// The intro as shipped (scene 13 of the campaign): it moves on to scene 2 after 15 s of game time, or to
// scene 3 at once from its skip button.
#include "menu_test_support.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_list.h"

namespace game::testing {
namespace {

constexpr int kSkip = 45;

class Intro : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ASSERT_TRUE(LoadFromList("campaign", "scenes/intro.json"));
        Step();
    }
};

class IntroAtFrameRate : public Intro, public ::testing::WithParamInterface<float> {};

TEST_P(IntroAtFrameRate, MovesOnToSceneTwoAfterFifteenSeconds) {
    const float dt = GetParam();
    const float started = time().time;
    ASSERT_TRUE(StepUntil([&] { return engine().sceneIndex() == 2; }, static_cast<int>(16.0f / dt), dt));
    EXPECT_GE(time().time - started, 15.0f - dt);
}

INSTANTIATE_TEST_SUITE_P(Menu, IntroAtFrameRate, ::testing::Values(1.0f / 60.0f, 1.0f / 10.0f));

TEST_F(Intro, SkipLoadsSceneThreeAtOnce) {
    ASSERT_TRUE(ShowsButton(kSkip));
    Press(kSkip);
    EXPECT_EQ(engine().sceneIndex(), 3);
}

}  // namespace
}  // namespace game::testing
