#pragma once
// MainMenuUI: the first screen, drawn over scene 0 (and present, showing nothing but the quit dialog, in
// the group scenes). Main page with an animated picture, settings panel with the music and sound switches,
// full-screen help picture, group selection with an animated camera view per group and locks, and a quit
// dialog on Escape. Rectangles are fractions of the screen; every element draws in a custom style of
// `mySkin` by index.
//
// Beyond the classic screen: a switch between the campaign and the hunts (the scene list, stored so the
// game starts on it next time), group captions for the chosen list, the switches writing the keys the
// levels read too, and "LevelSel" raised from the player's progress when the menu starts.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace tg {
struct GUISkin;
}

namespace game {

class MainMenuUI : public tg::Behaviour {
public:
    // --- pages ---------------------------------------------------------------------------------
    bool isMainMenu = true;
    bool isGamePlay = false;
    bool isMainMenuHelp = false;
    bool isMissionSelection = false;
    bool isQuit = false;
    bool Set_Bool = false;  // the settings panel

    // --- pictures, skin, sound -------------------------------------------------------------------
    tg::Asset<tg::Texture> mainMenuBG, mainMenuBG1, helpText;
    std::vector<tg::Asset<tg::Texture>> leve1s;  // one background per group page
    tg::Asset<tg::GUISkin> mySkin;
    tg::Asset<tg::AudioClip> btn_click;

    // --- scene objects ---------------------------------------------------------------------------
    tg::Ref<tg::GameObject> musicOff;  // active while the music is off
    tg::Ref<tg::Camera> MainCamera;
    tg::Ref<tg::GameObject> Anim_Camera, Anim_Camera2, Anim_Camera3, Anim_Camera4;
    tg::Ref<tg::GameObject> AdObject;  // the advertising object, activated by the play button
    tg::Ref<tg::AudioSource> menuMusic;  // the menu's music; on while "Music On" is "True"

    int i = 0;           // group page 0..3
    int imagecount = 1;  // frame of the animated picture, 1..5
    std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Tallgrass";

    // --- the list switch and the group captions ---------------------------------------------------
    std::vector<std::string> campaignGroups{"Timed levels", "Level 1", "Level 2", "Level 3"};
    std::vector<std::string> huntGroups{"Fox", "Stag", "Wolf", "Boar"};
    int listChosenStyle = 35, listOtherStyle = 36, groupNameStyle = 37, lockHintStyle = 38;
    // --- the settings panel's display controls (frame-rate cap, render scale) ----------------------
    int displayPanelStyle = 39, displayButtonStyle = 40;

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void countincrement();
    // Groups open from progress (the one writer of "LevelSel"); see docs/menus.md.
    static int GroupsEarned(const tg::Store& store);

private:
    void Click();
    void ApplyMusic(bool on);
    void DrawQuit();
    void DrawHelp();
    void DrawSettings();
    void DrawBulletCamSwitch();
    void DrawMainPage();
    void DrawListSwitch();
    void DrawGroups();
    void ShowGroupCamera();
    bool GroupOpen(int page) const;
    bool HuntsChosen() const;
    tg::Rect R(float x, float y, float w, float h) const;
};

}  // namespace game
