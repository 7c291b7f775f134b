#pragma once
// Class-wide fields that several components share: one value per field for the whole run, living from
// program start, kept across scene loads, reset only by the writers that own them. Each block belongs to
// the class it is named after; that class inherits it, so `Score::isPausee` and `ScoreShared::isPausee` are
// the same variable and every part of the game can reach it whether or not the owning class is in a scene.
// Main thread only; readers poll every frame or GUI pass.
// Every field is also in the state dump and the state hash: a new one is listed in shared_state_section.cpp.

namespace game {

struct FPSInputControllerShared {
    static inline bool attack = false;  // the level is alarmed (animals flee)
    static inline bool slider = false;  // the zoom slider is drawn
    static inline bool touchSeen = false;          // a touch happened this run: the touch controls show
    static inline bool controlsCardShown = false;  // the mouse-and-keyboard card has had its turn this run
};

struct GunShared {
    static inline float SliderValue = 0.0f;  // zoom slider position
};

struct Status5Shared {
    static inline int died = 0;
};

struct Status1Shared {
    static inline int died = 0;
};

struct ScoreShared {
    static inline int score = 0;
    static inline bool isPausee = false;  // the score display's pause
    static inline bool haha = false;      // the pause button may be shown
    static inline int kills = 0;          // hits on "Enemy" targets
    static inline int previousscore = 0;
};

// The play controller's flags. `score` is raised by the bullet with Score.score, so "bestscore" holds the
// best level score. Most of the others are written and never read, as the play controller always did.
struct GamePlayShared {
    static inline int score = 0;
    static inline bool isGamePaused = false;
    static inline bool isPause = false;          // its pause dialog shows
    static inline bool isHideCrossOver = false;
    static inline float playerHealth = 1000.0f;  // lowered by "PlayerDamage"; below 10 the hunter is out
    static inline bool isSnipper = false;
    static inline bool isReadarShow = false;
    static inline bool isGameOver = true;
    static inline bool isTextureFireZoom = false;
    static inline bool levelClearEscPressed = false;
    static inline bool help = false;
    static inline bool isRedarShowing = false;
    static inline bool mission_failed = false;
};

// The all-targets-gone objective's flag (never read).
struct missionShared {
    static inline bool LevelClear = true;
};

struct PlakatDemoScriptShared {
    static inline bool showads = false;
};

// Level controllers. Every one has a clock and the restart/screen flags; later ones count hits
// (`enemyLength`), show a bonus (`min`) and track their advertisement steps.

#define TG_LEVEL_CLOCK_FIELDS                               \
    static inline float myTimer = 0.0f;                     \
    static inline bool levelRestart = false;                \
    static inline bool MissionComplete_bool = false;        \
    static inline bool GameOver_bool = false;               \
    static inline bool Death_Ad = true;
#define TG_LEVEL_HIT_FIELDS                                 \
    static inline int enemyLength = 0;                      \
    static inline bool LevelClear = true;
#define TG_LEVEL_BONUS_FIELDS static inline bool min = false;

struct TimerClassShared { TG_LEVEL_CLOCK_FIELDS };
struct TimerClass1Shared { TG_LEVEL_CLOCK_FIELDS };
struct TimerClass2Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS };
struct TimerClass3Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };
struct TimerClass4Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };
struct TimerClass5Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };
struct TimerClass6Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };
struct TimerClass7Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };
struct TimerClass8Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };
struct TimerClass9Shared { TG_LEVEL_CLOCK_FIELDS TG_LEVEL_HIT_FIELDS TG_LEVEL_BONUS_FIELDS };

#undef TG_LEVEL_CLOCK_FIELDS
#undef TG_LEVEL_HIT_FIELDS
#undef TG_LEVEL_BONUS_FIELDS

// A hit on an "Enemy" target counts towards every hit-counting level controller (TimerClass2 ... TimerClass9),
// whether or not it is in the scene.
void CountEnemyHitOnLevels();

// Puts every field back to its program-start value, as copied from the declarations above before main
// ran (a new field must be listed in shared_state.cpp). Tests only: the game never resets them wholesale.
void ResetSharedState();

}  // namespace game
