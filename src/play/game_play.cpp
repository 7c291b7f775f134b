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
    if (store.GetString(keys::SoundOn) != keys::False) store.SetString(keys::SoundOn, keys::True);
    tg::AudioListener::SetVolume(engine(), ChosenVolume());
    isPause = false;
    if (auto* holder = GetComponent<ChangeWeapon>()) gunHanddle = holder;
}

float GamePlay::ChosenVolume() const { return Settings().GetString(keys::SoundOn) == keys::False ? 0.0f : 1.0f; }

void GamePlay::PlayerDamage(float damage) { playerHealth -= damage; }

void GamePlay::OnGUI() {
    tg::GUI::skin = guiSkin.get();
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
    if (playerHealth > 0 && playerHealth != 1000.0f) h = currentHealth = playerHealth;
    else if (playerHealth > 0) h = playerHealth;
    newBarWidth = btnHealthWidth * (h / 100.0f) / 3.25f;
    if (playerHealth < 10) HealthOut();
    // A negative height: the bar grows upwards from y.
    if (!isPause && playerHealth > 0)
        tg::GUI::DrawTexture({0.11f * W(), 0.1f * H(), newBarWidth, btnHealthHeight * (1.0f - 1.32f)}, clockFG.get());
}

void GamePlay::DrawTopBar() {
    tg::GUI::DrawTexture({0.01f * W(), 0.01f * H(), 0.95f * W(), 0.1f * H()}, clockBG.get());
    const bool pressed = tg::GUI::Button({0.06f * SH, 0.0225f * SH, 0.05f * SW, 0.08f * SH}, texPause.get(), 0);
    // One Escape press opens one panel: not this one while the score display's panel shows.
    const bool escape = Input().GetKeyDown(tg::Key::Escape) && !ScoreShared::isPausee;
    if (pressed || escape) Pause();
}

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
    tg::GUI::DrawTexture({0.1f * W(), 0.1f * H(), 0.4f * W(), 0.7f * H()}, gamePause.get());
    if (isPause) {
        Time().timeScale = 0.0f;
        FreeCursor();
        const bool r = Input().GetKeyDown(tg::Key::R) && !ScoreShared::isPausee;
        if (tg::GUI::Button({0.2f * W(), 0.35f * H(), 0.35f * W(), 0.1f * H()}, "", 4) || r) Resume();
        if (tg::GUI::Button({0.2f * W(), 0.475f * H(), 0.2f * W(), 0.1f * H()}, "", 5)) Restart();
        if (tg::GUI::Button({0.2f * SW, 0.6f * SH, 0.2f * SW, 0.1f * SH}, "", 6)) Menu();
    }
    UpdateBestScore();
}

void GamePlay::Resume() {
    Settings().SetInt(keys::paused, 0);
    tg::SetCursorVisible(engine(), false);
    // Back to the volume the player chose, not always full.
    tg::AudioListener::SetVolume(engine(), ChosenVolume());
    isReadarShow = isGamePaused = isPause = isRedarShowing = false;
    Time().timeScale = 1.0f;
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
    Time().timeScale = 1.0f;
    isRedarShowing = isGamePaused = isHideCrossOver = false;
    ClearLevelEndFlags();
    engine().LoadScene(0);
}

void GamePlay::UpdateBestScore() {
    tg::Store& store = Settings();
    if (score < store.GetInt(keys::bestscore)) return;
    bestScore = score;
    store.SetInt(keys::bestscore, score);
    store.Save();
}

void GamePlay::HealthOut() {
    if (isDeathAds) {
        Settings().SetInt(keys::paused, 1);
        PlakatDemoScriptShared::showads = true;
        Settings().SetInt(keys::GameOver, 1);
        FreeCursor();
        isDeathAds = false;
    }
    right_come += (0.1f - right_come) * std::min(1.0f, 0.5f * Time().fixedTime);
    SwitchRig(false);
    tg::Log("Player Health Down");
    tg::Log("player score = " + std::to_string(score) + " " + std::to_string(Settings().GetInt(keys::bestscore)));
    UpdateBestScore();
    tg::GUI::DrawTexture({0, 0, W(), H()}, mission.get());
    tg::GUI::DrawTexture({right_come * W(), 0.1f * H(), 0.5f * W(), 0.8f * H()}, mission_complete.get());
    if (tg::GUI::Button({(0.125f + right_come) * W(), 0.325f * H(), 0.25f * W(), 0.1f * H()}, "", 5)) {
        ClearLevelEndFlags();
        engine().LoadScene(engine().sceneIndex());
    }
    if (tg::GUI::Button({(0.125f + right_come) * W(), 0.5f * H(), 0.25f * W(), 0.1f * H()}, "", 6)) {
        ClearLevelEndFlags();
        engine().LoadScene(0);
    }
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
