/*
 * Runs a level's pause, health and best-score screens out of one GUI callback. OnGUI draws the top
 * bar, the pause dialog, the health-out screen and the health bar in that order, and the buttons
 * inside them change the flags that the rest of the pass and the next one read. Start has to run
 * before that, because it puts the shared flags, the stored pause keys and the time scale back to
 * the values of a fresh level. Pausing is split: Pause sets the flags and switches the rig off,
 * DrawPauseDialog stops time, and Resume, Restart and Menu each set it going again.
 */
#include "play/game_play.h"

#include <algorithm>
#include <string>

#include "levels/timer_classes.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/change_weapon.h"
#include "shared/screen_frame.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(GamePlay, "GamePlay");

void GamePlay::fields(tg::Fields& f) {
    f("bestScore", bestScore);
    f("guiSkin", guiSkin);
    f("texPause", texPause);
    f("clockBG", clockBG);
    f("clockFG", clockFG);
    f("gamePause", gamePause);
    f("fpsController", fpsController);
    f("fpsInputController", fpsInputController);
    f("gunHandle", gunHandle);
    f("isDeathAds", isDeathAds);
    f("right_come", right_come);
    f("mission", mission);
    f("mission_complete", mission_complete);
}

void GamePlay::methods(tg::Methods& m) { m("PlayerDamage", &GamePlay::PlayerDamage); }

void GamePlay::Awake() {
    SW = W();
    SH = H();
}

void GamePlay::Start() {
    tg::Store& store = Settings();
    // The stored keys and the class-wide flags outlive a scene load, so a restarted level would
    // otherwise begin with the values the last run left.
    store.SetInt(keys::paused, 0);
    store.SetInt(keys::Pause, 0);
    store.SetInt(keys::GameOver, 0);
    Time().timeScale = 1.0f;
    isRedarShowing = false;
    levelClearEscPressed = false;
    score = 0;
    playerHealth = 1000.0f;
    currentHealth = 1000.0f;
    btnHealthWidth = 0.1f * W();
    btnHealthHeight = 0.1f * H();
    btnHealthX = 0.6f * W();
    btnHealthY = 0.005f * H();
    // Anything but the stored "off" value, a missing entry included, is written back as "on", so
    // code that tests for exactly "on" finds it.
    if (store.GetString(keys::SoundOn) != keys::False) store.SetString(keys::SoundOn, keys::True);
    tg::AudioListener::SetVolume(engine(), ChosenVolume());
    isPause = false;
    if (auto* holder = GetComponent<ChangeWeapon>()) gunHanddle = holder;
}

float GamePlay::ChosenVolume() const { return Settings().GetString(keys::SoundOn) == keys::False ? 0.0f : 1.0f; }

// Only lowers the number, with no floor, so health can go below zero; OnGUI acts on the result in
// its next pass.
void GamePlay::PlayerDamage(float damage) { playerHealth -= damage; }

void GamePlay::OnGUI() {
    tg::GUI::skin = guiSkin.get();
    // The bar comes before the dialog because its button may set isPause, and then the test below
    // already shows the dialog in the same pass.
    if (!isPause && playerHealth > 0) {
        tg::GUI::depth = 0;
        DrawTopBar();
    }
    if (isPause && playerHealth > 0) {
        FreeCursor();
        DrawPauseDialog();
    }
    if (guiSkin) guiSkin->Custom(1).fontSize = static_cast<int>(W()) / 30;
    if (!isPause) tg::SetCursorVisible(engine(), false);
    float h = currentHealth;
    // At zero or below, neither branch runs and h keeps the last positive health that was stored,
    // so the width never turns negative.
    if (playerHealth > 0 && playerHealth != 1000.0f) h = currentHealth = playerHealth;
    else if (playerHealth > 0) h = playerHealth;
    // Full health of 1000 gives 10 / 3.25, about 3.08 times btnHealthWidth; as that is a tenth of
    // the screen width at start, the bar spans about 0.31 of it. At 500 it spans about 0.15.
    newBarWidth = btnHealthWidth * (h / 100.0f) / 3.25f;
    // The limit is 10, not 0, so with health between the two the top bar and the health bar are
    // still drawn along with this screen.
    if (playerHealth < 10) HealthOut();
    // A negative height: the bar grows upwards from y.
    if (!isPause && playerHealth > 0)
        tg::GUI::DrawTexture({0.11f * W(), 0.1f * H(), newBarWidth, btnHealthHeight * (1.0f - 1.32f)}, clockFG.get());
}

void GamePlay::DrawTopBar() {
    tg::GUI::DrawTexture({0.01f * W(), 0.01f * H(), 0.95f * W(), 0.1f * H()}, clockBG.get());
    const float createdWidth = ScreenFrame(SW, SH).width();  // 16:9 of the height: a squarer button
    const bool pressed = tg::GUI::Button({0.06f * SH, 0.0225f * SH, 0.05f * createdWidth, 0.08f * SH}, texPause.get(), 0);
    // One Escape press opens one panel: not this one while the score display's panel shows.
    const bool escape = Input().GetKeyDown(tg::Key::Escape) && !ScoreShared::isPausee;
    if (pressed || escape) Pause();
}

// Leaves the time scale alone: OnGUI calls DrawPauseDialog right after the top bar, and that stops
// time within the same pass.
void GamePlay::Pause() {
    Settings().SetInt(keys::paused, 1);
    PlakatDemoScriptShared::showads = true;
    isPause = true;
    FreeCursor();
    SwitchRig(false);
    isHideCrossOver = true;
    Settings().SetInt(keys::Pause, 1);
    PlakatDemoScriptShared::showads = true;
    FreeCursor();
}

void GamePlay::DrawPauseDialog() {
    isGamePaused = true;
    Time().timeScale = 0.0f;
    isRedarShowing = true;
    isHideCrossOver = false;
    isReadarShow = true;
    if (guiSkin) {
        guiSkin->horizontalSlider.fixedWidth = btnHealthWidth;
        guiSkin->horizontalSlider.fixedHeight = btnHealthHeight;
        guiSkin->horizontalSliderThumb.fixedWidth = 0.1f * btnHealthWidth;
        guiSkin->horizontalSliderThumb.fixedHeight = btnHealthHeight;
    }
    // Above the score display's frames, which share the top-left corner with the board.
    tg::GUI::depth = kBoardDepth;
    // The board keeps to the left edge at its own shape; the menu button keeps the size when created.
    const ScreenFrame f = ScreenFrame(W(), H(), ScreenAnchor::Left).Showing(0.1f, 0.45f);
    const ScreenFrame created = ScreenFrame(SW, SH, ScreenAnchor::Left).Showing(0.1f, 0.45f);
    tg::GUI::DrawTexture(f.Frac(0.1f, 0.1f, 0.4f, 0.7f), gamePause.get());
    if (isPause) {
        // Time is stopped before the buttons are handled, so the 1 that Resume, Restart or Menu
        // sets is the value left at the end of the pass.
        Time().timeScale = 0.0f;
        FreeCursor();
        const bool r = Input().GetKeyDown(tg::Key::R) && !ScoreShared::isPausee;
        // The button stands first in the condition because it has to be called to be drawn; with
        // the key test first, it would be skipped in the pass where R goes down.
        if (tg::GUI::Button(f.Frac(0.2f, 0.35f, 0.35f, 0.1f), "", 4) || r) Resume();
        if (tg::GUI::Button(f.Frac(0.2f, 0.475f, 0.2f, 0.1f), "", 5)) Restart();
        if (tg::GUI::Button(created.Frac(0.2f, 0.6f, 0.2f, 0.1f), "", 6)) Menu();
    }
    tg::GUI::depth = 0;
    // Runs in each pass of the dialog, so the score is already stored by the time the player
    // leaves through one of its buttons.
    UpdateBestScore();
}

void GamePlay::Resume() {
    Settings().SetInt(keys::paused, 0);
    tg::SetCursorVisible(engine(), false);
    // Back to the volume the player chose, not always full.
    tg::AudioListener::SetVolume(engine(), ChosenVolume());
    isReadarShow = isGamePaused = isPause = isRedarShowing = false;
    Time().timeScale = 1.0f;
    // Enables all the parts that are set, whatever state each was in before the pause.
    SwitchRig(true);
    isHideCrossOver = false;
}

void GamePlay::Restart() {
    Time().timeScale = 1.0f;
    tg::AudioListener::SetVolume(engine(), ChosenVolume());
    isGamePaused = isPause = false;
    tg::Log("Restart");
    isHideCrossOver = false;
    ClearLevelEndFlags();
    engine().LoadScene(engine().sceneIndex());
}

void GamePlay::Menu() {
    isPause = isReadarShow = false;
    // The dialog left time stopped, so it is started again before the other scene loads.
    Time().timeScale = 1.0f;
    isRedarShowing = isGamePaused = isHideCrossOver = false;
    ClearLevelEndFlags();
    engine().LoadScene(0);
}

// Keeps the stored best from ever going down: with 100 stored, a score of 80 returns early and
// leaves bestScore as it was, while 100 or more is written and saved.
void GamePlay::UpdateBestScore() {
    tg::Store& store = Settings();
    if (score < store.GetInt(keys::bestscore)) return;
    bestScore = score;
    store.SetInt(keys::bestscore, score);
    store.Save();
}

// Called in each GUI pass while health is below 10, so it both animates the panel and handles its
// buttons. It does not stop time.
void GamePlay::HealthOut() {
    // A latch that lets the stored flags and the cursor change happen once; a scene that loads it
    // as false skips them altogether.
    if (isDeathAds) {
        Settings().SetInt(keys::paused, 1);
        PlakatDemoScriptShared::showads = true;
        Settings().SetInt(keys::GameOver, 1);
        FreeCursor();
        isDeathAds = false;
    }
    // Slides the panel towards 0.1. The factor grows with fixedTime: at 1 it is 0.5 and takes 0.2
    // to 0.15, and from 2 on the cap of 1 puts the panel exactly on 0.1 without overshooting.
    right_come += (0.1f - right_come) * std::min(1.0f, 0.5f * Time().fixedTime);
    // Repeated in each pass, so the rig goes off again even if Resume has just switched it on.
    SwitchRig(false);
    tg::Log("Player Health Down");
    tg::Log("player score = " + std::to_string(score) + " " + std::to_string(Settings().GetInt(keys::bestscore)));
    UpdateBestScore();
    tg::GUI::depth = kBoardDepth;
    tg::GUI::DrawTexture({0, 0, W(), H()}, mission.get());
    const ScreenFrame f = ScreenFrame(W(), H()).Showing(right_come, 0.5f);
    tg::GUI::DrawTexture(f.Frac(right_come, 0.1f, 0.5f, 0.8f), mission_complete.get());
    // Adding right_come keeps the button on the moving panel, centred: the panel is 0.5 wide and
    // the button 0.25, which leaves 0.125 on either side.
    if (tg::GUI::Button(f.Frac(0.125f + right_come, 0.325f, 0.25f, 0.1f), "", 5)) {
        ClearLevelEndFlags();
        engine().LoadScene(engine().sceneIndex());
    }
    if (tg::GUI::Button(f.Frac(0.125f + right_come, 0.5f, 0.25f, 0.1f), "", 6)) {
        ClearLevelEndFlags();
        engine().LoadScene(0);
    }
    tg::GUI::depth = 0;
}

void GamePlay::SwitchRig(bool on) {
    for (tg::Behaviour* b : {fpsController.get(), fpsInputController.get(), gunHandle.get()})
        if (b) b->enabled = on;
}

void GamePlay::FreeCursor() {
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
}

}  // namespace game
