// The play controller: its pause freezes the game and the rig, resume gives back the chosen volume,
// strikes lower the health until the health-out screen, the best score is kept.
#include "levels/level_fixture.h"
#include "platform/audio/audio_listener.h"
#include "play/game_play.h"
#include "player/fps_controller.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

// Builds the play controller on a rig with a look controller and drives it by button presses, keys
// and damage messages, then checks what it leaves in its class fields, the store, the clock and
// the recorded scene loads. MakePlay comes first, and a Step after it, because buttons are found
// in the last GUI pass and there is none of the controller before a frame has run. The
// controller's state is static, so it is read through GamePlay and not through the object.
class GamePlayTest : public LevelFixture {
protected:
    GamePlay* MakePlay(int scene = 6) {
        engine().LoadSceneNow(scene);
        // Drops whatever the load above recorded, so that loads_ holds only what the controller
        // asks for.
        loads_.clear();
        tg::GameObject* rig = Make("Player");
        look_ = rig->AddComponent<FPSController>();
        auto* g = rig->AddComponent<GamePlay>();
        g->guiSkin = tg::Asset<tg::GUISkin>(skin_);
        g->fpsController = look_;
        return g;
    }
    FPSController* look_ = nullptr;
};

TEST_F(GamePlayTest, PauseFreezesTheGameAndResumeGivesBackTheChosenVolume) {
    // Both settings are needed: with sound off, a resume that simply put the volume back to 1
    // would fail.
    for (const char* sound : {"True", "False"}) {
        store().SetString("SoundOn", sound);
        MakePlay();
        Step();
        const float chosen = tg::AudioListener::volume(engine());
        EXPECT_FLOAT_EQ(chosen, std::string(sound) == "False" ? 0.0f : 1.0f);
        ASSERT_TRUE(Press(0));
        EXPECT_TRUE(GamePlay::isPause);
        EXPECT_FLOAT_EQ(time().timeScale, 0.0f);
        EXPECT_FALSE(look_->enabled);
        EXPECT_EQ(store().GetInt("Pause"), 1);
        Key(tg::Key::R);
        EXPECT_FALSE(GamePlay::isPause);
        EXPECT_FLOAT_EQ(time().timeScale, 1.0f);
        EXPECT_TRUE(look_->enabled);
        EXPECT_FLOAT_EQ(tg::AudioListener::volume(engine()), chosen) << sound;
        engine().LoadScene(0);
        Step();
    }
}

TEST_F(GamePlayTest, EscapeWhileTheDialogShowsDoesNothing) {
    MakePlay();
    Step();
    Key(tg::Key::Escape);
    ASSERT_TRUE(GamePlay::isPause);
    Key(tg::Key::Escape);
    EXPECT_TRUE(GamePlay::isPause);
    // Style 4 is the dialog's resume button, so finding it shows that the dialog is still up.
    EXPECT_TRUE(Drawn(4));
}

TEST_F(GamePlayTest, TheDialogsRestartAndMenuLoadWithTheClockRunning) {
    struct Case {
        int style;
        std::string loads;
    };
    // Restart gives 6, the scene MakePlay loads by default; the menu is scene 0.
    for (const Case& k : {Case{5, ",6"}, Case{6, ",0"}}) {
        MakePlay();
        Step();
        ASSERT_TRUE(Press(0));
        ASSERT_TRUE(Press(k.style));
        EXPECT_EQ(loads_, k.loads);
        EXPECT_FALSE(GamePlay::isPause);
        EXPECT_FLOAT_EQ(time().timeScale, 1.0f);
    }
}

TEST_F(GamePlayTest, TheBestScoreIsTheBestLevelScore) {
    MakePlay();
    Step();
    GamePlay::score = 35;
    ASSERT_TRUE(Press(0));
    EXPECT_EQ(store().GetInt("bestscore"), 35);
    // A lower score must not replace the stored 35.
    GamePlay::score = 20;
    Step();
    EXPECT_EQ(store().GetInt("bestscore"), 35);
}

// Strikes of a charging animal carry their damage in "PlayerDamage": the bar shrinks (drawn upwards, a
// negative height) and below 10 the health-out screen offers restart and the menu.
TEST_F(GamePlayTest, StrikesShrinkTheHealthBarUntilTheHealthOutScreen) {
    GamePlay* g = MakePlay();
    Step();
    const tg::GuiDrawItem* bar = nullptr;
    auto barWidth = [&] {
        // The negative height tells the bar from the other textures; -1 means no bar was drawn.
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.widget == tg::GuiWidget::Texture && item.rect.height < 0) return item.rect.width;
        return -1.0f;
    };
    (void)bar;
    const float full = barWidth();
    // On the 1280 wide screen this is 1280 / 3.25, about 393.85.
    EXPECT_NEAR(full, 0.1f * 1280 * 10 / 3.25f, 0.01f);
    g->gameObject()->SendMessage("PlayerDamage", 200);
    Step();
    // Full health is 1000, so one strike of 200 leaves 800 and the bar at 0.8 of its width.
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 800);
    EXPECT_NEAR(barWidth(), full * 0.8f, 0.01f);
    EXPECT_EQ(store().GetInt("GameOver"), 0);
    // Four more strikes take 800 to 0, under the limit of 10.
    for (int i = 0; i < 4; ++i) g->gameObject()->SendMessage("PlayerDamage", 200);
    Step();
    EXPECT_EQ(store().GetInt("GameOver"), 1);
    EXPECT_FALSE(look_->enabled);
    EXPECT_FALSE(Drawn(0));  // no top bar at 0 health
    ASSERT_TRUE(Press(5));
    EXPECT_EQ(loads_, ",6");
}

}  // namespace
}  // namespace game::testing
