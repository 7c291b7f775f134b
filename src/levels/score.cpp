#include "levels/score.h"

#include <string>

#include "levels/ads_request.h"
#include "levels/timer_classes.h"
#include "play/game_play.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(Score, "Score");

namespace {

// levelRestart of TimerClass(N - 2) for scene N = 2 ... 11 (index 0: scene 2).
bool* const kRestartFlags[] = {&TimerClassShared::levelRestart,  &TimerClass1Shared::levelRestart,
                               &TimerClass2Shared::levelRestart, &TimerClass3Shared::levelRestart,
                               &TimerClass4Shared::levelRestart, &TimerClass5Shared::levelRestart,
                               &TimerClass6Shared::levelRestart, &TimerClass7Shared::levelRestart,
                               &TimerClass8Shared::levelRestart, &TimerClass9Shared::levelRestart};

bool* RestartFlagOfScene(int scene) { return scene >= 2 && scene <= 11 ? kRestartFlags[scene - 2] : nullptr; }

}  // namespace

void Score::fields(tg::Fields& f) {
    f("pas", pas);
    f("scoree", scoree);
    f("kill", kill);
    f("guiSkin", guiSkin);
    f("bestScore", bestScore);
}

void Score::methods(tg::Methods& m) { m("Slow", &Score::Slow); }

void Score::Start() {
    isPausee = false;
    haha = true;
    Settings().SetInt(keys::paused, 0);
    previousscore = 0;
    // Every scene starts from the saved money, the first level too: players replay it, and starting it
    // from 0 would wipe what they had earned at the next save.
    score = Settings().GetInt(keys::Sscore);
    kills = 0;
    const int scene = engine().sceneIndex();
    if (scene >= 9 && scene <= 11) *RestartFlagOfScene(scene) = false;
}

void Score::OnGUI() {
    tg::GUI::skin = guiSkin.get();
    if (!isPausee) DrawPlaying();
    SaveMoney();
    if (isPausee) DrawPanel();
}

void Score::Pause() {
    isPausee = true;
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
    Settings().SetInt(keys::paused, 1);
    Settings().SetInt(keys::Pause, 1);
}

void Score::DrawPlaying() {
    if (haha) {
        const bool pressed = tg::GUI::Button({0.92f * W(), 0.03f * H(), 0.09f * H(), 0.09f * H()}, "", 31);
        // Escape belongs to the play controller's panel where the scene has one: one press, one panel.
        const bool escape = Input().GetKeyDown(tg::Key::Escape) && !FindObjectOfType<GamePlay>();
        if (pressed || escape) Pause();
    }
    if (isPausee) return;
    tg::GUI::DrawTexture({0.02f * W(), 0.15f * H(), 0.12f * H() * 3.02f, 0.12f * H()}, scoree.get());
    tg::GUI::DrawTexture({0.825f * W(), 0.135f * H(), 0.11f * H() * 2.33f, 0.11f * H()}, kill.get());
    tg::GUI::Label({(0.006f * W() + 0.21f * W()) * 0.5f, 0.15f * H() + 0.12f * H() / 3.7f, 0.16f * W(), 0.16f * H()},
                   " " + std::to_string(score), 15);
    tg::GUI::Label({0.9f * W(), 0.135f * H() + 0.11f * H() / 3.7f, 0.1f * W(), 0.1f * H()},
                   " " + std::to_string(kills), 15);
}

void Score::SaveMoney() {
    tg::Store& store = Settings();
    // Saved in every pass, not only while some level clock is out: once all ten levels have been won in one
    // run no clock is, and the money of every later hunt would be lost. Equal writes and empty saves cost
    // nothing.
    store.SetInt(keys::Sscore, score);
    store.Save();
    if (store.GetInt(keys::Sscore) > 309) {
        store.SetInt(keys::LevelSel10, 10);
        store.Save();
    }
    if (store.GetInt(keys::Sscore) > 519) {
        store.SetInt(keys::LevelSel11, 11);
        store.Save();
    }
}

void Score::DrawPanel() {
    tg::SetCursorVisible(engine(), true);
    tg::SetCursorLocked(engine(), false);
    tg::GUI::DrawTexture({0.3f * W(), 0.13f * H(), 0.4f * W(), 0.8f * H()}, pas.get());
    const float sw = 0.13f * H() * 2.35f, sh = 0.13f * H();
    // The keys act on this panel only while the play controller's own dialog is not up as well.
    const bool keys = !GamePlayShared::isPause;
    const bool r = keys && Input().GetKeyDown(tg::Key::R);
    if (tg::GUI::Button({0.4f * W(), 0.51f * H(), sw, sh}, "", 10) || r) {
        RequestInterstitial(engine());
        Invoke("Slow", 2.0f);
        Reload();
    }
    if (tg::GUI::Button({0.4f * W(), 0.34f * H(), sw, sh}, "", 30) || r) {
        Settings().SetInt(keys::paused, 0);
        isPausee = false;
        tg::SetCursorVisible(engine(), false);
    }
    if (tg::GUI::Button({0.4f * W(), 0.68f * H(), sw, sh}, "", 9) || (keys && Input().GetKeyDown(tg::Key::M))) {
        ClearLevelEndFlags();
        engine().LoadScene(1);
    }
}

void Score::MarkRestart() {
    const int scene = engine().sceneIndex();
    if (scene >= 3 && scene <= 11) *RestartFlagOfScene(scene) = true;
}

void Score::Reload() {
    MarkRestart();
    ClearLevelEndFlags();
    engine().LoadScene(engine().sceneIndex());
}

void Score::Slow() {
    Reload();
    Invoke("Slow", 2.0f);
    ClearLevelEndFlags();
    engine().LoadScene(engine().sceneIndex());
}

}  // namespace game
