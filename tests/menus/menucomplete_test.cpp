// The level selection as shipped (scene 1 of the campaign), played headless: its pages, the locks of
// guns and levels on a fresh store and as keys open them, the money rules, the delayed loads, the music
// switch and the quit dialog on Escape.
#include <string>
#include <vector>

#include "menu_test_support.h"
#include "menus/menucomplete.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_list.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

// Numbers of custom styles in the skin, compared with the styleIndex of the drawn items. The enum
// is unscoped, so its values pass straight to the int parameters of Press and ShowsButton. A
// button is recognised by its style alone, so renumbering the skin's styles means changing these
// values too.
enum Style {
    kPlay = 1, kMusicOn = 6, kMusicOff = 7, kObjectivePlay = 8, kObjectiveBack = 9, kStay = 12, kQuit = 13,
    kMoney = 15, kBack = 20, kGun1 = 36, kGun2 = 37, kGun3 = 38, kGun2Lock = 39, kGun3Lock = 40
};
// Both tables are indexed by level minus one: level 4 is index 3, with button style 23 and lock
// style 42. The 0 in kLevelLocks is a filler for level 1, for which no lock is looked up.
constexpr int kLevelStyles[] = {19, 21, 22, 23, 24, 25};
constexpr int kLevelLocks[] = {0, 17, 41, 42, 43, 44};

class LevelSelection : public MenuFixture {
protected:
    // Puts the real level selection at index 1 and placeholders at 0 and 2 to 12, so a level load
    // ends in a cheap scene and the scene index tells which level was asked for. Stored keys must
    // be set before this call, because the screen reads and corrects them as it starts. The two
    // frames let it start and draw the page that Press searches.
    void Open() {
        tg::SceneList scenes{"campaign", "", {"scenes/placeholder.json", "scenes/level_select.json"}};
        for (int k = 2; k <= 12; ++k) scenes.scenes.push_back("scenes/placeholder.json");
        tg::InstallSceneList(engine(), scenes);
        engine().LoadSceneNow(1);
        Step(2);
    }
    // Looked up afresh at each call, so it still finds the component after a second Open has
    // loaded the scene again.
    Menucomplete* screen() { return engine().FindObjectOfType<Menucomplete>(); }
    void ToGunPage() {
        Press(kPlay);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // from whatever page is up.
        ASSERT_TRUE(screen()->gun);
    }
    // Goes through the first gun because its button is there even on a fresh store, so no key has
    // to be set to reach the grid.
    void ToLevelGrid() {
        ToGunPage();
        Press(kGun1);
        ASSERT_TRUE(screen()->level);
    }
};

TEST_F(LevelSelection, AFreshStoreOpensLevelsOneToThreeAndTheFirstGun) {
    Open();
    EXPECT_EQ(store().GetInt(keys::LevelSel2), 2);
    EXPECT_EQ(store().GetInt(keys::LevelSel3), 3);
    ToGunPage();
    EXPECT_EQ(store().GetInt(keys::Load), 1);
    EXPECT_TRUE(ShowsButton(kGun1));
    EXPECT_FALSE(ShowsButton(kGun2) || ShowsButton(kGun3));
    EXPECT_TRUE(ShowsButton(kGun2Lock) && ShowsButton(kGun3Lock));
    Press(kGun1);
    EXPECT_EQ(store().GetInt(keys::GunSelect), 0);
    // Level 3 (k = 2) must draw button 22 and not lock 41, while level 4 (k = 3) must draw lock 42
    // and not button 23.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(ShowsButton(kLevelStyles[k]), k < 3) << "level " << k + 1;
        if (k > 0) {
            EXPECT_EQ(ShowsButton(kLevelLocks[k]), k >= 3) << "level " << k + 1;
        }
    }
}

// The stored value must equal the level's number, and a larger one does not count: 5 under
// LevelSel4 leaves level 4 locked, while 5 under LevelSel5 opens level 5.
TEST_F(LevelSelection, ALevelOpensOnlyAtItsOwnNumber) {
    store().SetInt(keys::LevelSel4, 5);
    store().SetInt(keys::LevelSel5, 5);
    Open();
    ToLevelGrid();
    EXPECT_FALSE(ShowsButton(kLevelStyles[3]));
    EXPECT_TRUE(ShowsButton(kLevelLocks[3]));
    EXPECT_TRUE(ShowsButton(kLevelStyles[4]));
}

struct LoadCase {
    int level;  // 0..5
    // Index in the list that Open installs. It is not simply the level plus a constant: level 1
    // loads scene 2 but level 2 loads scene 4.
    int scene;
};

class LevelLoads : public LevelSelection, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LevelLoads, TwoSecondsAfterTheButton) {
    // Levels 1 to 3 are open on a fresh store, so these three keys are enough to give all six
    // levels a button.
    for (int k = 4; k <= 6; ++k) store().SetInt(std::string("LevelSel" + std::to_string(k)).c_str(), k);
    Open();
    ToLevelGrid();
    // Read before the click, so the frames that Press runs count towards the two seconds. The
    // limit of 200 frames below bounds the delay from the other side.
    const float pressed = time().time;
    Press(kLevelStyles[GetParam().level]);
    ASSERT_TRUE(WaitForScene(GetParam().scene, 200));
    EXPECT_GE(time().time - pressed, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Menu, LevelLoads,
                         ::testing::Values(LoadCase{0, 2}, LoadCase{1, 4}, LoadCase{2, 5}, LoadCase{3, 6},
                                           LoadCase{4, 7}, LoadCase{5, 8}));

struct MoneyCase {
    int gun;          // 1 or 2
    int money;        // stored "Sscore"
    int afterFirst;   // after choosing it once
    int afterSecond;  // after choosing it again
};

class GunPrices : public LevelSelection, public ::testing::WithParamInterface<MoneyCase> {};

// Gun 1 takes 300 from a balance of at least 310, and gun 2 takes 500 from at least 510. With 309
// nothing is taken, yet the gun is still selected and the level page opens. The cases of 900 and
// 1200 show that the charge comes once: the 600 or 700 left would pay again, but the second choice
// leaves it alone.
TEST_P(GunPrices, ChargedOnceWhenTheMoneyIsEnough) {
    store().SetInt(keys::LevelSel10, 10);
    store().SetInt(keys::LevelSel11, 11);
    store().SetInt(keys::Sscore, GetParam().money);
    Open();
    // The stored gun number counts from 0 while the style names count from 1, so gun 1 is pressed
    // through kGun2.
    const int style = GetParam().gun == 1 ? kGun2 : kGun3;
    ToGunPage();
    Press(style);
    EXPECT_EQ(store().GetInt(keys::GunSelect), GetParam().gun);
    EXPECT_TRUE(screen()->level);
    EXPECT_EQ(store().GetInt(keys::Sscore), GetParam().afterFirst);
    Press(kBack);
    Press(style);
    EXPECT_EQ(store().GetInt(keys::Sscore), GetParam().afterSecond);
}

INSTANTIATE_TEST_SUITE_P(Menu, GunPrices,
                         ::testing::Values(MoneyCase{1, 309, 309, 309}, MoneyCase{1, 310, 10, 10},
                                           MoneyCase{1, 900, 600, 600}, MoneyCase{2, 509, 509, 509},
                                           MoneyCase{2, 510, 10, 10}, MoneyCase{2, 1200, 700, 700}));

// A score of exactly 0 is replaced in the shared state itself, not just on the label. The later
// 420 shows that the label follows the score from frame to frame.
TEST_F(LevelSelection, AScoreOfZeroShowsAndBecomes150) {
    ScoreShared::score = 0;
    Open();
    ToGunPage();
    ASSERT_TRUE(Shows(kMoney));
    EXPECT_EQ(InStyle(kMoney).front().text, " 150");
    EXPECT_EQ(ScoreShared::score, 150);
    ScoreShared::score = 420;
    Step();
    EXPECT_EQ(InStyle(kMoney).front().text, " 420");
}

TEST_F(LevelSelection, BackButtonsWalkThePagesBack) {
    Open();
    ToLevelGrid();
    Press(kBack);
    EXPECT_TRUE(screen()->gun);
    EXPECT_FALSE(screen()->level);
    Press(kBack);
    EXPECT_TRUE(screen()->first);
    EXPECT_TRUE(ShowsButton(kPlay));
}

// A null stored value leaves the key unset. A missing key and the unknown word "on" both end as
// "True", while "False" is kept.
struct MusicCase {
    const char* stored;
    const char* after;
    bool playing;
};

class LevelSelectionMusic : public LevelSelection, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(LevelSelectionMusic, NormalisedAtStartAndApplied) {
    if (GetParam().stored) store().SetString(keys::MusicOn, GetParam().stored);
    Open();
    EXPECT_EQ(store().GetString(keys::MusicOn), GetParam().after);
    EXPECT_EQ(screen()->GetComponent<tg::AudioSource>()->enabled, GetParam().playing);
    EXPECT_TRUE(ShowsButton(GetParam().playing ? kMusicOn : kMusicOff));
}

INSTANTIATE_TEST_SUITE_P(Menu, LevelSelectionMusic,
                         ::testing::Values(MusicCase{nullptr, "True", true}, MusicCase{"False", "False", false},
                                           MusicCase{"on", "True", true}));

// The button shows the current state, so pressing the "on" style switches the music off and brings
// up the "off" style for the next press.
TEST_F(LevelSelection, TheMusicSwitchFlipsTheKeyAndTheSource) {
    Open();
    Press(kMusicOn);
    EXPECT_EQ(store().GetString(keys::MusicOn), "False");
    EXPECT_FALSE(screen()->GetComponent<tg::AudioSource>()->enabled);
    Press(kMusicOff);
    EXPECT_EQ(store().GetString(keys::MusicOn), "True");
    EXPECT_TRUE(screen()->GetComponent<tg::AudioSource>()->enabled);
}

TEST_F(LevelSelection, EscapeOpensTheQuitDialogInsteadOfQuitting) {
    Open();
    PressKey(tg::Key::Escape);
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_TRUE(ShowsButton(kQuit) && ShowsButton(kStay));
    EXPECT_FALSE(ShowsButton(kPlay));
    Press(kStay);
    EXPECT_TRUE(ShowsButton(kPlay));
    PressKey(tg::Key::Escape);
    Press(kQuit);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LevelSelection, AnObjectiveScreenLoadsItsLevelAndItsBackLeadsToTheFirstPage) {
    Open();
    // Sets the page flag directly instead of clicking through the grid; the screen clears its
    // first flag by itself within the next frame. The scene expected from start2 is 5, the one the
    // third level button loads.
    screen()->start2 = true;
    Step();
    EXPECT_FALSE(screen()->first);
    Press(kObjectivePlay);
    EXPECT_TRUE(WaitForScene(5, 200));
    Open();
    screen()->start9 = true;
    Step();
    Press(kObjectiveBack);
    EXPECT_FALSE(screen()->start9);
    EXPECT_TRUE(screen()->first);
}

}  // namespace
}  // namespace game::testing
