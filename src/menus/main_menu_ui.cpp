/*
 * Runs the main menu as a set of pages chosen by flags: main page, help, settings, group
 * selection, and a quit dialog that goes before them all. Start brings the stored switches and the
 * unlocked group count up to date, then opens the main page in scene 0 only. OnGUI draws whichever
 * pages have their flag set, and the buttons change the flags, the cameras and the store. Settings
 * and group progress live in the store, so other scenes can read them.
 */
#include "menus/main_menu_ui.h"

#include <algorithm>

#include "menus/display_settings.h"
#include "menus/menu_screen.h"
#include "platform/app/open_url.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_list.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(MainMenuUI, "MainMenuUI");

namespace {
constexpr const char* kHunts = "hunts";
constexpr const char* kCampaign = "campaign";
}  // namespace

void MainMenuUI::fields(tg::Fields& f) {
    f("isMainMenu", isMainMenu);
    f("isGamePlay", isGamePlay);
    f("isMainMenuHelp", isMainMenuHelp);
    f("isMissionSelection", isMissionSelection);
    f("isQuit", isQuit);
    f("Set_Bool", Set_Bool);
    f("mainMenuBG", mainMenuBG);
    f("mainMenuBG1", mainMenuBG1);
    f("helpText", helpText);
    f("leve1s", leve1s);
    f("mySkin", mySkin);
    f("btn_click", btn_click);
    f("musicOff", musicOff);
    f("MainCamera", MainCamera);
    f("Anim_Camera", Anim_Camera);
    f("Anim_Camera2", Anim_Camera2);
    f("Anim_Camera3", Anim_Camera3);
    f("Anim_Camera4", Anim_Camera4);
    f("AdObject", AdObject);
    f("menuMusic", menuMusic);
    f("i", i);
    f("imagecount", imagecount);
    f("moreGamesUrl", moreGamesUrl);
    f("campaignGroups", campaignGroups);
    f("huntGroups", huntGroups);
    f("listChosenStyle", listChosenStyle);
    f("listOtherStyle", listOtherStyle);
    f("groupNameStyle", groupNameStyle);
    f("lockHintStyle", lockHintStyle);
    f("displayPanelStyle", displayPanelStyle);
    f("displayButtonStyle", displayButtonStyle);
}

// Gives 1 to 4, the number of groups to open. It counts the keys that are set, whatever their
// order, and takes the better of the two lists, not their sum: levels 4 and 5 opened give 3, the
// fox's first hunt won gives 2, and the result is 3. Campaign keys hold their own level number,
// hunt keys hold 1.
int MainMenuUI::GroupsEarned(const tg::Store& s) {
    // Campaign: levels 4, 5 and 6 opened; hunts: the first hunt of the fox, the stag and the wolf won.
    int campaign = 1 + (s.GetInt(keys::LevelSel4) == 4) + (s.GetInt(keys::LevelSel5) == 5) +
                   (s.GetInt(keys::LevelSel6) == 6);
    int hunts = 1 + (s.GetInt(keys::Fox2) == 1) + (s.GetInt(keys::Stag2) == 1) + (s.GetInt(keys::Wolf2) == 1);
    return std::max(campaign, hunts);
}

void MainMenuUI::Start() {
    tg::Store& store = Settings();
    menus::NormaliseSwitch(store, keys::SoundStatus);
    // Stays off until the group selection is opened from the main page.
    if (AdObject) AdObject->SetActive(false);
    const int scene = engine().sceneIndex();
    // Outside scene 0 (the animal pages) only the quit dialog shows, so no page covers the scene's own
    // screen whatever its index.
    isMainMenu = scene == 0;
    isGamePlay = scene != 0;
    isMainMenuHelp = isMissionSelection = false;
    // The music switch shows what plays: a missing key means on, as everywhere else in the game.
    const bool musicOn = menus::NormaliseSwitch(store, keys::MusicOnMenu) && store.GetString(keys::MusicOn) != keys::False;
    // Music counts as on only if neither key turns it off. Writing the result to both keeps them
    // equal, and DrawSettings relies on that, as it reads only the menu's key.
    menus::WriteSwitch(store, musicOn, keys::MusicOnMenu, keys::MusicOn);
    ApplyMusic(musicOn);
    if (scene == 0) {
        const int earned = GroupsEarned(store);
        // Only ever raises the value: a stored 4 stays when just 2 groups are earned.
        if (store.GetInt(keys::LevelSel) < earned) store.SetInt(keys::LevelSel, earned);
    }
    store.Save();  // one commit (one sync) for all of the above
    menus::FreeCursor(engine());
}

// Escape opens or closes the quit dialog over any page. The page flags are left alone, so closing
// it returns to the page that was showing.
void MainMenuUI::Update() {
    if (Input().GetKeyDown(tg::Key::Escape)) {
        isQuit = !isQuit;
        Click();
    }
}

// Silent when the sound switch is not on, no clip is set or the object has no audio source. It
// reads the switch at the time of the call, so a handler that changes the switch must store it
// first.
void MainMenuUI::Click() {
    if (Settings().GetString(keys::SoundStatus) != keys::True || !btn_click) return;
    if (auto* source = GetComponent<tg::AudioSource>()) source->PlayOneShot(btn_click, 20.0f);
}

// `musicOff` is the sign for silence, so it is active exactly when the music is not.
void MainMenuUI::ApplyMusic(bool on) {
    if (musicOff) musicOff->SetActive(!on);
    if (menuMusic) menuMusic->enabled = on;
}

tg::Rect MainMenuUI::R(float x, float y, float w, float h) const { return menus::ScreenRect(*this, x, y, w, h); }

// Steps the picture number 1 to 5 and round again, on frames whose number divides by 19: about
// three steps a second at 60 frames a second. It tests the frame number, not elapsed time, so a
// second call in such a frame steps twice.
void MainMenuUI::countincrement() {
    if (Time().frameCount % 19 == 0) imagecount = imagecount >= 5 ? 1 : imagecount + 1;
}

void MainMenuUI::OnGUI() {
    tg::GUISkin* skin = mySkin.get();
    if (!skin) return;
    tg::GUI::skin = skin;
    const int W = ScreenWidth();
    // Text follows the screen's width, with whole-number division: a width of 1280 gives sizes 64,
    // 21, 42 and 37. Set on each pass before anything is drawn, so a resized window is followed at
    // once.
    skin->Custom(13).fontSize = W / 20;
    skin->Custom(32).fontSize = W / 60;
    skin->Custom(33).fontSize = W / 30;
    skin->Custom(34).fontSize = W / 34;
    // The dialog is drawn alone; returning here keeps the buttons of the page beneath from taking
    // the same press.
    if (isQuit) {
        DrawQuit();
        return;
    }
    // The order matters because flags change while drawing. Closing the help sets `isMainMenu` in
    // time for the main page to draw in the same pass, and the main page can open the groups
    // likewise. Settings come before the main page, so opening them takes effect on the next pass.
    if (isMainMenuHelp) DrawHelp();
    if (Set_Bool) DrawSettings();
    if (isMainMenu) DrawMainPage();
    if (isMissionSelection) DrawGroups();
}

void MainMenuUI::DrawQuit() {
    tg::GUI::DrawTexture(R(0, 0, 1, 1), mainMenuBG.get());
    tg::GUI::Box(R(0.26f, 0.001f, 0.46f, 1.0f), "", 21);
    if (tg::GUI::Button(R(0.285f, 0.29f, 0.4f, 0.25f), "", 22)) {
        Click();
        tg::QuitApplication(engine());
    }
    if (tg::GUI::Button(R(0.272f, 0.64f, 0.4f, 0.24f), "", 23)) {
        isQuit = false;
        Click();
    }
}

void MainMenuUI::DrawHelp() {
    tg::GUI::DrawTexture(R(0, 0, 1, 1), helpText.get());
    tg::Log("Help ---");
    bool touched = false;
    // Only a touch that began this frame counts; a finger still held from opening the page does
    // not close it.
    for (int t = 0; t < Input().touchCount(); ++t) touched |= Input().GetTouch(t).phase == tg::TouchPhase::Began;
    if (Input().anyKeyDown() || touched) {
        isMainMenuHelp = false;
        isMainMenu = true;
        // Switched off when the help was opened, so it has to come back on with the main page.
        if (MainCamera) MainCamera->enabled = true;
        Click();
    }
}

// Opens over the main page without clearing `isMainMenu`: DrawMainPage holds back its own controls
// while `Set_Bool` is set, so clearing that flag is enough to go back.
void MainMenuUI::DrawSettings() {
    tg::Store& store = Settings();
    tg::GUI::DrawTexture(R(0, 0, 1, 1), mainMenuBG1.get());
    tg::GUI::Box(R(0.26f, 0.001f, 0.46f, 1.0f), "", 15);
    const bool musicOn = store.GetString(keys::MusicOnMenu) == keys::True;
    if (tg::GUI::Button(R(0.3f, 0.14f, 0.4f, 0.25f), "", musicOn ? 17 : 16)) {
        menus::WriteSwitch(store, !musicOn, keys::MusicOnMenu, keys::MusicOn);
        // The store alone changes nothing that is playing; this applies the new state to the scene
        // at once.
        ApplyMusic(!musicOn);
        Click();
    }
    const bool soundOn = store.GetString(keys::SoundStatus) == keys::True;
    if (tg::GUI::Button(R(0.272f, 0.64f, 0.4f, 0.24f), "", soundOn ? 18 : 19)) {
        menus::WriteSwitch(store, !soundOn, keys::SoundStatus, keys::SoundOn);
        Click();  // heard only when switching on
    }
    if (tg::GUI::Button(R(0.285f, 0.39f, 0.4f, 0.25f), "", 20)) {
        Set_Bool = false;
        Click();
    }
    DrawBulletCamSwitch();
    if (menus::DrawDisplaySettings(*this, store, displayPanelStyle, displayButtonStyle)) Click();
}

// Filmed kill shots are on unless switched off here (the bullets read "BulletCam").
void MainMenuUI::DrawBulletCamSwitch() {
    tg::Store& store = Settings();
    // Compared with False, so a key that was never stored counts as on.
    const bool on = store.GetString(keys::BulletCam) != keys::False;
    if (tg::GUI::Button(R(0.3f, 0.9f, 0.38f, 0.08f), on ? "BULLET CAM: ON" : "BULLET CAM: OFF")) {
        store.SetString(keys::BulletCam, on ? keys::False : keys::True);
        Click();
    }
}

void MainMenuUI::DrawMainPage() {
    // With the settings open only the picture counter below still runs.
    if (!Set_Bool) {
        tg::GUI::DrawTexture(R(0, 0, 1, 1), mainMenuBG.get());
        tg::GUI::Box(R(0.6f, 0.038f, 0.2f, 0.14f), "", 30);
        tg::GUI::Box(R(0.15f, 0.03f, 0.68f, 0.6f), "", 12);
        tg::GUI::Box(R(0.15f, 0.04f, 0.008f, 0.6f), "", 13);
        tg::GUI::Box(R(0.82f, 0.04f, 0.008f, 0.6f), "", 13);
        tg::GUI::Box(R(0.01f, 0.64f, 0.965f, 0.31f), "", 5);
        if (tg::GUI::Button(R(0.001f, 0.001f, 0.4f, 0.25f), "", 1)) {
            isMissionSelection = true;
            isMainMenu = false;
            // The group pages have cameras of their own; ShowGroupCamera switches one on when the
            // groups are drawn.
            if (MainCamera) MainCamera->enabled = false;
            Click();
            if (AdObject) AdObject->SetActive(true);  // gone on a return visit: the ads instance lives on
        }
        if (tg::GUI::Button(R(0.001f, 0.251f, 0.4f, 0.25f), "", 2)) {
            tg::OpenURL(moreGamesUrl);
            Click();
        }
        if (tg::GUI::Button(R(0.001f, 0.499f, 0.4f, 0.25f), "", 3)) {
            Set_Bool = true;
            Click();
        }
        if (tg::GUI::Button(R(0.001f, 0.749f, 0.4f, 0.26f), "", 4)) {
            isMainMenuHelp = true;
            isMissionSelection = false;
            isMainMenu = false;
            // The help picture hides the valley all but 6 %: the valley rests under it.
            if (MainCamera) MainCamera->enabled = false;
            Click();
        }
    }
    countincrement();
    // Tested again because a button above may have opened another page in this pass; the rest of
    // the main page is then left out.
    if (!Set_Bool && isMainMenu) {
        static constexpr int kFrameStyles[] = {6, 9, 7, 10, 8};
        // The picture number picks a style: 1 gives 6, 2 gives 9, 5 gives 8. It is clamped because
        // `imagecount` can be set by the scene and may lie outside 1 to 5.
        tg::GUI::Box(R(0.16f, 0.21f, 0.13f, 0.36f), "", kFrameStyles[std::clamp(imagecount, 1, 5) - 1]);
        DrawListSwitch();
    }
}

bool MainMenuUI::HuntsChosen() const { return engine().info().sceneList == kHunts; }

void MainMenuUI::DrawListSwitch() {
    const bool hunts = HuntsChosen();
    // The chosen half is drawn in the chosen style; pressing the other half switches the list.
    if (tg::GUI::Button(R(0.42f, 0.2f, 0.18f, 0.1f), "CAMPAIGN", hunts ? listOtherStyle : listChosenStyle) &&
        hunts) {
        // Saves only when the choice is reported as made; the click sounds either way.
        if (tg::ChooseSceneList(engine(), kCampaign)) Settings().Save();
        Click();
    }
    // The button call stands before the `!hunts` test because the call also draws it; the other
    // way round, the chosen half would vanish.
    if (tg::GUI::Button(R(0.61f, 0.2f, 0.18f, 0.1f), "HUNTS", hunts ? listChosenStyle : listOtherStyle) &&
        !hunts) {
        if (tg::ChooseSceneList(engine(), kHunts)) Settings().Save();
        Click();
    }
}

// The first group needs no progress; page 3 needs a stored value of 3 or more, which Start raises
// from the levels and hunts won.
bool MainMenuUI::GroupOpen(int page) const { return page == 1 || Settings().GetInt(keys::LevelSel) >= page; }

void MainMenuUI::ShowGroupCamera() {
    tg::Ref<tg::GameObject>* cams[] = {&Anim_Camera, &Anim_Camera2, &Anim_Camera3, &Anim_Camera4};
    // Sets all four each time, so at most the camera of the current group is active; unset
    // references are passed over.
    for (int k = 0; k < 4; ++k)
        if (*cams[k]) (*cams[k])->SetActive(k == i);
}

void MainMenuUI::DrawGroups() {
    // `i` is also a scene field, so it is brought into 0 to 3 before it is used as an index.
    i = std::clamp(i, 0, 3);
    // Counts from 1 and serves as the number shown, the progress needed and the scene to load.
    const int page = i + 1;
    if (static_cast<size_t>(i) < leve1s.size()) tg::GUI::DrawTexture(R(0, 0, 1, 1), leve1s[i].get());
    // Back to the main page: the group cameras go off and the main camera comes on. The rest of
    // the function still runs in this pass.
    if (tg::GUI::Button(R(0.75f, 0.04f, 0.2f, 0.09f), "", 31)) {
        isMainMenuHelp = isMissionSelection = false;
        if (MainCamera) MainCamera->enabled = true;
        for (auto* cam : {&Anim_Camera, &Anim_Camera2, &Anim_Camera3, &Anim_Camera4})
            if (*cam) (*cam)->SetActive(false);
        isMainMenu = true;
        Click();
    }
    // Checked again because the back button may just have cleared it; without the test
    // ShowGroupCamera would switch a group camera on again.
    if (isMissionSelection) {
        tg::GUI::Label(R(0.25f, 0.01f, 0.2f, 0.2f), std::to_string(page), 24);
        ShowGroupCamera();
        const auto& names = HuntsChosen() ? huntGroups : campaignGroups;
        if (static_cast<size_t>(i) < names.size()) tg::GUI::Label(R(0.3f, 0.52f, 0.4f, 0.1f), names[i], groupNameStyle);
    }
    const bool open = GroupOpen(page);
    if (page > 1 && !open) {
        // Drawn as a button for its look only; its result is ignored, so a locked group cannot be
        // started here.
        tg::GUI::Button(R(0.45f, 0.4f, 0.045f, 0.1f), "", 25);
        tg::GUI::Label(R(0.3f, 0.62f, 0.4f, 0.08f), "", lockHintStyle);
    }
    if (page == 1 && tg::GUI::Button(R(0.45f, 0.4f, 0.06f, 0.1f), "", 26)) engine().LoadScene(1);
    // Page 1 has its own line above because its button is taller, 0.1 of the screen against 0.07.
    if (page > 1 && open && tg::GUI::Button(R(0.45f, 0.4f, 0.06f, 0.07f), "", 26)) engine().LoadScene(page);
    if (tg::GUI::Button(R(0.006f, 0.4f, 0.04f, 0.11f), "", 28)) {
        // The arrows stop at the first and last group and do not wrap. `page` was worked out at
        // the top, so the new group shows from the next pass.
        i = std::max(0, i - 1);
        Click();
    }
    if (tg::GUI::Button(R(0.935f, 0.4f, 0.04f, 0.11f), "", 27)) {
        i = std::min(3, i + 1);
        Click();
    }
}

}  // namespace game
