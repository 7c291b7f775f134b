#pragma once
// The level clock and mission flow shared by the ten level controllers (TimerClass, TimerClass1 ...
// TimerClass9, timer_classes.h). Each controller is its own class with its own class-wide fields
// (shared_state.h); this base plays the machine on them, told by the controller's row of the level table
// (level_rules.h):
//
//   Playing --target reached, then 2 s--> Mission complete --next--> (2 s) next scene
//      |                                       \--home / more games
//      +--clock at or below 0--> Level failed --restart / home / more games
//   Old layout: Mission complete --continue--> Objective --play--> (2 s) next scene
//
// Entry points: Awake, Start, Update (clock, hit trigger, Z screenshots), OnGUI (screens).
// Methods by name: `lateaye` (won), `abc` (bonus label off), `load` (unlock and next scene), `Load`.
#include <string>

#include "levels/level_rules.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "shared/screen_frame.h"

namespace game {

// The class-wide fields of one controller class; the ones it lacks are null.
struct LevelSharedFields {
    float* myTimer;
    bool* levelRestart;
    bool* MissionComplete_bool;
    bool* GameOver_bool;
    bool* Death_Ad;
    int* enemyLength = nullptr;
    bool* LevelClear = nullptr;
    bool* min = nullptr;
};

template <class S> LevelSharedFields SharedFieldsOf() {
    LevelSharedFields f{&S::myTimer, &S::levelRestart, &S::MissionComplete_bool, &S::GameOver_bool, &S::Death_Ad};
    if constexpr (requires { S::enemyLength; }) {
        f.enemyLength = &S::enemyLength;
        f.LevelClear = &S::LevelClear;
    }
    if constexpr (requires { S::min; }) f.min = &S::min;
    return f;
}

class LevelController : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> player;  // the rig: active while playing
    std::string textTime;
    int minutes = 0, seconds = 0, fraction = 0;
    bool isInMyTimer = false;
    tg::Asset<tg::Texture> time;     // clock frame
    tg::Asset<tg::GUISkin> guiSkin;
    tg::Asset<tg::Texture> missioncomplete, missioncomplete1, levelfail, levelfail1;
    tg::Ref<tg::GameObject> cam;     // scene camera behind the end screens
    bool level_second = false;       // objective screen shows
    tg::Asset<tg::Texture> objective_level2, objective2;
    bool next = false;               // won: the delayed success call has fired
    bool nex = false;                // TimerClass9: its won screen's own gate
    int i = 0;                       // number of the next Z screenshot
    bool timer_hide_bool = false;    // clock text frozen (level over)

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void lateaye();
    void abc();
    void load();
    void Load() {}  // selected the platform's large loading-indicator style; ours has one style

    const LevelRules& rules() const { return rules_; }
    const LevelSharedFields& shared() const { return shared_; }

protected:
    LevelController(const LevelRules& rules, LevelSharedFields shared) : rules_(rules), shared_(shared) {}

private:
    float W() const;
    float H() const;
    // The end screens' frame, in the middle of the screen and moved to show [x, x + w] whole.
    ScreenFrame Screen(float x, float w) const;
    // Button s of the newer screens: 0.11 H x 2.33 wide, 0.11 H high, at fractions (x, y) of `f`.
    tg::Rect Wide(const ScreenFrame& f, float x, float y) const;
    bool Hits() const { return rules_.trigger == WinTrigger::Hits; }

    void CountClock();
    void TakeDebugScreenshots();
    bool WonNow();              // the win test of this pass (or frame); decides the won screen of the pass

    void DrawBonusLabel();
    void DrawClockFrame();
    void DrawClockLabel();
    void ShowWon();
    void ShowFailed();
    void ShowObjective();
    void DrawNewWonScreen();
    void DrawOldWonScreen();
    void DrawNewFailScreen();
    void DrawOldFailScreen();
    void DrawNewObjective();
    void DrawOldObjective();
    void DrawRateButton(const ScreenFrame& f);

    void EndTheHunt();          // cam on, player off, cursor free
    void AdvertisementStep(const char* key);
    void PressNext();           // next level (or objective play): kill count cleared, `load` in 2 s
    void Restart();
    void GoTo(int scene);       // clears the end flags first, so no panel hider sees them next scene
    void OpenMakerStorePage();
    void OpenGameStorePage();

    const LevelRules& rules_;
    LevelSharedFields shared_;
};

}  // namespace game
