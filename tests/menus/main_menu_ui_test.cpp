// The main menu as shipped (scene 0 of both lists), played headless: its pages, switches, locks, quit
// dialog, the list switch and the group buttons' loads.
#include <string>
#include <vector>

#include "menu_test_support.h"
#include "menus/main_menu_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_list.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

// Custom styles of the main menu (see docs/menus.md).
enum Style {
    // The switch styles are named after the state they show, not the one they lead to: pressing
    // kMusicOn turns the music off, and kMusicOff then takes its place. The sound pair works the
    // same way.
    kPlay = 1, kSettings = 3, kHelp = 4, kSettingsPanel = 15, kMusicOff = 16, kMusicOn = 17, kSoundOn = 18,
    kSoundOff = 19, kBack = 20, kQuitPanel = 21, kQuit = 22, kStay = 23, kGroupNumber = 24, kLock = 25,
    kGroupPlay = 26, kRight = 27, kLeft = 28, kTitle = 30, kGroupsBack = 31, kListChosen = 35, kListOther = 36
};

// Loads the shipped menu and works it by pressing buttons through their style numbers. A test
// writes its stored keys first, then calls Open, then OpenGroups, and only then GoToPage, whose
// arrows exist only on the groups page.
class MainMenu : public MenuFixture {
protected:
    // The menu as scene 0 of a list whose scenes 1-4 are empty stand-ins, so the group loads can be seen.
    void Open(const std::string& list = "campaign") {
        tg::SceneList scenes{list, "", {"scenes/main_menu.json"}};
        for (int k = 0; k < 4; ++k) scenes.scenes.push_back("scenes/placeholder.json");
        tg::InstallSceneList(engine(), scenes);
        engine().LoadSceneNow(0);
        Step(2);
    }
    // Found anew on each call: every Open loads the scene again, and a pointer kept from before
    // would be stale.
    MainMenuUI* menu() { return engine().FindObjectOfType<MainMenuUI>(); }
    // Tells whether the click is still sounding, not whether one has just begun. A test that
    // expects a new click has to wait for the last one to end.
    bool Clicked() {
        auto* source = menu()->GetComponent<tg::AudioSource>();
        return source && source->isPlaying();
    }
    void OpenGroups() {
        Press(kPlay);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(menu()->isMissionSelection);
    }
    void GoToPage(int page) {  // 1..4
        // Three steps left reach the first page from any of the four, as the left arrow stops
        // there. Page 3 then takes two steps right and ends with i at 2.
        for (int k = 0; k < 3; ++k) Press(kLeft);
        for (int k = 1; k < page; ++k) Press(kRight);
        Step();
    }
};

struct SwitchCase {
    const char* stored;  // nullptr: missing
    const char* after;
};

class SoundStatusAtStart : public MainMenu, public ::testing::WithParamInterface<SwitchCase> {};

// At its start the menu rewrites the key: anything but "False", a missing key or "yes" included,
// becomes "True".
TEST_P(SoundStatusAtStart, StaysFalseOnlyWhenFalse) {
    if (GetParam().stored) store().SetString(keys::SoundStatus, GetParam().stored);
    Open();
    EXPECT_EQ(store().GetString(keys::SoundStatus), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Menu, SoundStatusAtStart,
                         ::testing::Values(SwitchCase{nullptr, "True"}, SwitchCase{"False", "False"},
                                           SwitchCase{"True", "True"}, SwitchCase{"yes", "True"}));

TEST_F(MainMenu, MainPageShowsItsButtonsAndTitle) {
    Open();
    // The casts give the list a single element type, since style 2 is a plain number with no name
    // in the enum.
    for (int style : {int(kPlay), 2, int(kSettings), int(kHelp)}) EXPECT_TRUE(ShowsButton(style)) << style;
    ASSERT_TRUE(Shows(kTitle));
    EXPECT_EQ(InStyle(kTitle).front().text, "TALLGRASS");
    EXPECT_FALSE(Shows(kQuitPanel));
}

TEST_F(MainMenu, EscapeOpensTheQuitDialogOverEveryPageAndClosesItAgain) {
    Open();
    // The passes build on each other: 0 is the main page, 1 opens the settings, and 2 has to leave
    // them with kBack before it can open the groups.
    for (int page : {0, 1, 2}) {
        if (page == 1) Press(kSettings);
        if (page == 2) {
            Press(kBack);
            OpenGroups();
        }
        PressKey(tg::Key::Escape);
        EXPECT_TRUE(menu()->isQuit);
        EXPECT_TRUE(ShowsButton(kQuit) && ShowsButton(kStay)) << page;
        // One button or panel from each of the three pages, so whichever lies beneath, the dialog
        // must hide it.
        EXPECT_FALSE(ShowsButton(kPlay) || Shows(kSettingsPanel) || ShowsButton(kGroupsBack)) << page;
        PressKey(tg::Key::Escape);
        EXPECT_FALSE(menu()->isQuit);
    }
    PressKey(tg::Key::Escape);
    Press(kStay);
    EXPECT_FALSE(menu()->isQuit);
    EXPECT_FALSE(engine().quitRequested());
    PressKey(tg::Key::Escape);
    Press(kQuit);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenu, ClicksAreHeardOnlyWhileTheSoundIsOn) {
    // Stored before Open, because the menu settles its sound state when it starts.
    store().SetString(keys::SoundStatus, "False");
    Open();
    PressKey(tg::Key::Escape);
    EXPECT_FALSE(Clicked());
    PressKey(tg::Key::Escape);
    Press(kSettings);
    EXPECT_FALSE(Clicked());
    // The click follows the state after the press, which is why switching on is heard and
    // switching off is not.
    Press(kSoundOff);  // switching on: heard
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(store().GetString(keys::SoundStatus), "True");
    // Waits for the last click to end; otherwise its remainder would be taken for a click of the
    // next press.
    StepUntil([&] { return !Clicked(); }, 120);
    Press(kSoundOn);  // switching off: silent
    EXPECT_FALSE(Clicked());
}

TEST_F(MainMenu, SwitchesWriteTheKeysTheLevelsReadToo) {
    Open();
    Press(kSettings);
    Press(kSoundOn);
    // One press writes two keys, the menu's own and the one the levels read, and both must change
    // together.
    EXPECT_EQ(store().GetString(keys::SoundStatus), "False");
    EXPECT_EQ(store().GetString(keys::SoundOn), "False");
    Press(kMusicOn);
    EXPECT_EQ(store().GetString(keys::MusicOnMenu), "False");
    EXPECT_EQ(store().GetString(keys::MusicOn), "False");
    EXPECT_FALSE(menu()->menuMusic->enabled);
    // The musicOff object is the reverse of the music: active exactly while menuMusic is disabled.
    EXPECT_TRUE(menu()->musicOff->activeSelf());
    Press(kMusicOff);
    EXPECT_EQ(store().GetString(keys::MusicOn), "True");
    EXPECT_TRUE(menu()->menuMusic->enabled);
    EXPECT_FALSE(menu()->musicOff->activeSelf());
}

TEST_F(MainMenu, MusicSwitchedOffBeforeStaysOffWhenTheMenuStarts) {
    store().SetString(keys::MusicOnMenu, "False");
    Open();
    EXPECT_FALSE(menu()->menuMusic->enabled);
    Press(kSettings);
    EXPECT_TRUE(ShowsButton(kMusicOff));
}

struct LockCase {
    int levelSel;
    std::vector<bool> open;  // pages 1..4
};

class GroupLocks : public MainMenu, public ::testing::WithParamInterface<LockCase> {};

TEST_P(GroupLocks, AGroupOnceOpenStaysOpen) {
    // 0 stands for a key that was never written, the state of a fresh store.
    if (GetParam().levelSel) store().SetInt(keys::LevelSel, GetParam().levelSel);
    Open();
    OpenGroups();
    for (int page = 1; page <= 4; ++page) {
        GoToPage(page);
        // i counts from 0 while the number on the page counts from 1.
        ASSERT_EQ(menu()->i, page - 1);
        EXPECT_EQ(InStyle(kGroupNumber).front().text, std::to_string(page));
        const bool open = GetParam().open[page - 1];
        EXPECT_EQ(ShowsButton(kGroupPlay), open) << "page " << page;
        EXPECT_EQ(ShowsButton(kLock), !open) << "page " << page;
    }
}

// Page n is open when the stored level is at least n, and page 1 is open regardless: 3 opens pages
// 1 to 3, and 7, above the last page, opens all four.
INSTANTIATE_TEST_SUITE_P(Menu, GroupLocks,
                         ::testing::Values(LockCase{0, {true, false, false, false}},
                                           LockCase{2, {true, true, false, false}},
                                           LockCase{3, {true, true, true, false}},
                                           LockCase{4, {true, true, true, true}},
                                           LockCase{7, {true, true, true, true}}));

TEST_F(MainMenu, ArrowsStopAtTheFirstAndLastPageAndStillClick) {
    Open();
    OpenGroups();
    // The press that opened the groups also clicks; it has to fall silent before the left arrow's
    // own click can be told apart.
    StepUntil([&] { return !Clicked(); }, 120);
    Press(kLeft);
    EXPECT_EQ(menu()->i, 0);
    EXPECT_TRUE(Clicked());
    // Two presses more than the three moves there are, so i must stop at 3.
    for (int k = 0; k < 5; ++k) Press(kRight);
    EXPECT_EQ(menu()->i, 3);
}

TEST_F(MainMenu, GroupViewsFollowThePageAndTheMenuCameraReturnsOnBack) {
    Open();
    OpenGroups();
    // The groups page has its own view for each group, so the menu's camera rests until the page
    // is left.
    EXPECT_FALSE(menu()->MainCamera->enabled);
    GoToPage(3);
    EXPECT_FALSE(menu()->Anim_Camera->activeSelf());
    EXPECT_TRUE(menu()->Anim_Camera3->activeSelf());
    Press(kGroupsBack);
    EXPECT_TRUE(menu()->isMainMenu);
    EXPECT_TRUE(menu()->MainCamera->enabled);
    EXPECT_FALSE(menu()->Anim_Camera3->activeSelf());
}

TEST_F(MainMenu, GroupButtonsLoadScenesOneToFour) {
    store().SetInt(keys::LevelSel, 4);
    Open();
    OpenGroups();
    Press(kGroupPlay);
    EXPECT_TRUE(WaitForScene(1));
    Open();
    OpenGroups();
    GoToPage(3);
    Press(kGroupPlay);
    EXPECT_TRUE(WaitForScene(3));
}

TEST_F(MainMenu, ThePlayButtonSkipsAnAdvertisingObjectThatIsGone) {
    Open();
    // The play button refers to this object, and OpenGroups then checks that the press still
    // reaches the groups page.
    engine().Destroy(menu()->AdObject.get());
    Step();
    OpenGroups();
    EXPECT_TRUE(ShowsButton(kGroupsBack));
}

TEST_F(MainMenu, ProgressOpensGroupsAndNeverLocksOneAgain) {
    store().SetInt(keys::LevelSel4, 4);
    store().SetInt(keys::LevelSel5, 5);
    Open();
    EXPECT_EQ(store().GetInt(keys::LevelSel), 3);
    // The keys that earned the level are taken back, yet LevelSel stays at 3: on opening, the menu
    // may raise it but not lower it.
    store().SetInt(keys::LevelSel4, 0);
    store().SetInt(keys::LevelSel5, 0);
    Open();
    EXPECT_EQ(store().GetInt(keys::LevelSel), 3);
    store().SetInt(keys::Fox2, 1);
    store().SetInt(keys::Stag2, 1);
    store().SetInt(keys::Wolf2, 1);
    Open();
    EXPECT_EQ(store().GetInt(keys::LevelSel), 4);
}

TEST_F(MainMenu, TheListSwitchInstallsTheOtherListAndTheGameStartsOnItNextTime) {
    Open("campaign");
    ASSERT_TRUE(ShowsButton(kListOther));
    EXPECT_EQ(InStyle(kListChosen).front().text, "CAMPAIGN");
    Press(kListOther);
    EXPECT_EQ(engine().info().sceneList, "hunts");
    EXPECT_EQ(store().GetString(tg::kChosenSceneListKey), "hunts");
    // An empty name takes the stored choice, and a name given outright wins over it. A stored name
    // that is no known list falls back to "campaign".
    EXPECT_EQ(tg::StartingSceneList(engine(), ""), "hunts");
    EXPECT_EQ(tg::StartingSceneList(engine(), "campaign"), "campaign");
    EXPECT_EQ(InStyle(kListChosen).front().text, "HUNTS");
    store().SetString(tg::kChosenSceneListKey, "nonsense");
    EXPECT_EQ(tg::StartingSceneList(engine(), ""), "campaign");
}

TEST_F(MainMenu, HelpPictureLeavesOnAnyKey) {
    Open();
    Press(kHelp);
    EXPECT_TRUE(menu()->isMainMenuHelp);
    EXPECT_FALSE(ShowsButton(kPlay));
    EXPECT_FALSE(menu()->MainCamera->enabled);  // the picture hides the valley
    // Space has no part of its own here; it stands for any key.
    PressKey(tg::Key::Space);
    EXPECT_FALSE(menu()->isMainMenuHelp);
    EXPECT_TRUE(menu()->isMainMenu);
    EXPECT_TRUE(menu()->MainCamera->enabled);
}

TEST_F(MainMenu, OutsideSceneZeroOnlyTheQuitDialogShows) {
    // Open always puts the menu at index 0, so this list is built by hand with the menu at 1,
    // where it takes itself to be in play.
    tg::SceneList scenes{"hunts", "", {"scenes/placeholder.json", "scenes/main_menu.json"}};
    tg::InstallSceneList(engine(), scenes);
    engine().LoadSceneNow(1);
    Step(2);
    EXPECT_TRUE(menu()->isGamePlay);
    EXPECT_FALSE(menu()->isMainMenu);
    EXPECT_FALSE(ShowsButton(kPlay));
    PressKey(tg::Key::Escape);
    EXPECT_TRUE(ShowsButton(kQuit));
}

}  // namespace
}  // namespace game::testing
