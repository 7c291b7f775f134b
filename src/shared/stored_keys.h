#pragma once
// Every key the game keeps in the settings store, spelt exactly: keys are plain literals, never assembled at
// run time. Near twins are distinct keys: " Level3Completed" (leading blank) and "Level3Completed",
// "Music On" and "MusicOn", "Sound Status" and "SoundOn".
// Switches hold the strings "True"/"False"; unlock keys hold the number of what they unlock; records hold 1.

namespace game::keys {

// Sound and music switches (strings).
inline constexpr const char* SoundOn = "SoundOn";          // sound in levels
inline constexpr const char* MusicOn = "MusicOn";          // menu and continue-screen music
inline constexpr const char* SoundStatus = "Sound Status"; // main menu click sounds
inline constexpr const char* MusicOnMenu = "Music On";     // main menu music

inline constexpr const char* True = "True";
inline constexpr const char* False = "False";

// Progress and unlocks (ints).
inline constexpr const char* LevelSel = "LevelSel";
inline constexpr const char* LevelSel2 = "LevelSel2";
inline constexpr const char* LevelSel3 = "LevelSel3";
inline constexpr const char* LevelSel4 = "LevelSel4";
inline constexpr const char* LevelSel5 = "LevelSel5";
inline constexpr const char* LevelSel6 = "LevelSel6";
inline constexpr const char* LevelSel10 = "LevelSel10";  // second gun
inline constexpr const char* LevelSel11 = "LevelSel11";  // third gun

// Hunt unlocks (ints, 1 = open), each written by the hunt before it when it is won. The fourth wolf hunt
// has a key of its own, "Wolf4" (it used to share "Wolf3" with the third).
inline constexpr const char* Fox2 = "Fox2";
inline constexpr const char* Fox3 = "Fox3";
inline constexpr const char* Fox4 = "Fox4";
inline constexpr const char* Stag2 = "Stag2";
inline constexpr const char* Stag3 = "Stag3";
inline constexpr const char* Stag4 = "Stag4";
inline constexpr const char* Wolf2 = "Wolf2";
inline constexpr const char* Wolf3 = "Wolf3";
inline constexpr const char* Wolf4 = "Wolf4";
inline constexpr const char* Boar2 = "Boar2";
inline constexpr const char* Boar3 = "Boar3";
inline constexpr const char* Boar4 = "Boar4";
inline constexpr const char* Rhino2 = "Rhino2";
inline constexpr const char* Rhino3 = "Rhino3";
inline constexpr const char* Rhino4 = "Rhino4";
inline constexpr const char* Hippo2 = "Hippo2";
inline constexpr const char* Hippo3 = "Hippo3";
inline constexpr const char* Hippo4 = "Hippo4";

inline constexpr const char* Objectives = "Objectives";  // objective arrow target

// Money, score and gun (ints).
inline constexpr const char* Sscore = "Sscore";        // saved money
inline constexpr const char* bestscore = "bestscore";  // best play score
inline constexpr const char* GunSelect = "GunSelect";  // 0, 1, 2 (2 is the scoped rifle)
inline constexpr const char* Gun2Paid = "Gun2Paid";    // 1 once the second gun's price was charged
inline constexpr const char* Gun3Paid = "Gun3Paid";    // 1 once the third gun's price was charged

// The bullet cam's switch (string): "False" turns the filmed kill shots off; anything else (unset) leaves
// them on.
inline constexpr const char* BulletCam = "BulletCam";

// Level records (ints, value 1).
inline constexpr const char* Level1Completed = "Level1Completed";
inline constexpr const char* Level2Completed = "Level2Completed";
inline constexpr const char* Level3Completed = "Level3Completed";
inline constexpr const char* Level3CompletedBlank = " Level3Completed";  // written by TimerClass5: leading blank
inline constexpr const char* Level4Completed = "Level4Completed";
inline constexpr const char* Level5Completed = "Level5Completed";
inline constexpr const char* Level6Completed = "Level6Completed";
inline constexpr const char* Level10Completed = "Level10Completed";
inline constexpr const char* max_levels = "max_levels";
inline constexpr const char* done1 = "done1";
inline constexpr const char* done2 = "done2";
inline constexpr const char* done3 = "done3";
inline constexpr const char* done4 = "done4";
inline constexpr const char* done5 = "done5";
inline constexpr const char* done6 = "done6";

// Signal flags (ints, written and never read).
inline constexpr const char* paused = "paused";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* LevelClear = "LevelClear";
inline constexpr const char* Load = "Load";
inline constexpr const char* RewardVideo = "RewardVideo";

// Other (ints).
inline constexpr const char* done = "done";      // more-games offer taken
inline constexpr const char* number = "number";  // screenshot counter

}  // namespace game::keys
