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
#include "shared/screen_frame.h"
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

// The money frame keeps to the left edge, the pause button and the hit frame to the right one, all sized
// from the height: on a wide phone they stay in their corners and keep their shape.
void Score::DrawPlaying() {
    const ScreenFrame left(W(), H(), ScreenAnchor::Left), right(W(), H(), ScreenAnchor::Right);
    if (haha) {
        const bool pressed = tg::GUI::Button(right.At(0.92f, 0.03f, 0.09f * H(), 0.09f * H()), "", 31);
        // Escape belongs to the play controller's panel where the scene has one: one press, one panel.
        const bool escape = Input().GetKeyDown(tg::Key::Escape) && !FindObjectOfType<GamePlay>();
        if (pressed || escape) Pause();
    }
    if (isPausee) return;
    tg::GUI::DrawTexture(left.At(0.02f, 0.15f, 0.12f * H() * 3.02f, 0.12f * H()), scoree.get());
    tg::GUI::DrawTexture(right.At(0.825f, 0.135f, 0.11f * H() * 2.33f, 0.11f * H()), kill.get());
    tg::GUI::Label(left.Frac((0.006f + 0.21f) * 0.5f, 0.15f + 0.12f / 3.7f, 0.16f, 0.16f), " " + std::to_string(score), 15);
    tg::GUI::Label(right.Frac(0.9f, 0.135f + 0.11f / 3.7f, 0.1f, 0.1f), " " + std::to_string(kills), 15);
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
    const ScreenFrame f = ScreenFrame(W(), H()).Showing(0.3f, 0.4f);
    tg::GUI::DrawTexture(f.Frac(0.3f, 0.13f, 0.4f, 0.8f), pas.get());
    const float sw = 0.13f * H() * 2.35f, sh = 0.13f * H();
    // The keys act on this panel only while the play controller's own dialog is not up as well.
    const bool keys = !GamePlayShared::isPause;
    const bool r = keys && Input().GetKeyDown(tg::Key::R);
    if (tg::GUI::Button(f.At(0.4f, 0.51f, sw, sh), "", 10) || r) {
        RequestInterstitial(engine());
        Invoke("Slow", 2.0f);
        Reload();
    }
    if (tg::GUI::Button(f.At(0.4f, 0.34f, sw, sh), "", 30) || r) {
        Settings().SetInt(keys::paused, 0);
        isPausee = false;
        tg::SetCursorVisible(engine(), false);
    }
    if (tg::GUI::Button(f.At(0.4f, 0.68f, sw, sh), "", 9) || (keys && Input().GetKeyDown(tg::Key::M))) {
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
