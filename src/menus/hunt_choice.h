#pragma once
// hunt_choice: an animal page of the hunts list (scenes 1 to 6: fox, stag, wolf, boar, rhino, hippo).
// Arrows lead to the neighbouring pages (from the fox back to the main menu), the choose button opens the
// animal's hunt screen: hunt 1 always open, hunts 2 to 4 opened by their stored keys ("Fox2" ... =
// 1), which each hunt writes for the next one when it is won (HuntProgress).
//
// The wolf's fourth hunt reads "Wolf4", not "Wolf3" (docs/menus.md). While a hunt screen is up, the
// page's camera (`backdrop`) is switched off: the screen's picture all but hides the valley, and drawing
// the valley under it would cost a software renderer most of a frame.
#include <string>

#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

class hunt_choice : public tg::Behaviour {
public:
    bool fox = false, stag = false, wolf = false, boar = false, rhino = false, hippo = false;
    // Copies of the hunt keys, read when the page first runs; a hunt is open when its copy is 1.
    int Fox2 = 0, fox3 = 0, fox4 = 0;
    int stag2 = 0, stag3 = 0, stag4 = 0;
    int wolf2 = 0, wolf3 = 0, wolf4 = 0;
    int boar2 = 0, boar3 = 0, boar4 = 0;
    int rhino2 = 0, rhino3 = 0, rhino4 = 0;
    int hipo2 = 0, hipo3 = 0, hipo4 = 0;

    tg::Asset<tg::Texture> selection_screen;
    tg::Asset<tg::GUISkin> guiSkin;
    std::string title;  // the page's words in its label ("RED FOX")
    tg::Ref<tg::Camera> backdrop;  // the page's camera; none: the valley stays drawn under the hunt screen

    void fields(tg::Fields& f) override;
    void Start() override;
    void OnGUI() override;

    // The stored keys of hunts 2, 3, 4 of animal `animal` (0 fox ... 5 hippo).
    static const char* const* HuntKeys(int animal);

private:
    bool* Flag(int animal);
    bool HuntScreenUp();
    int* Copy(int animal, int hunt);  // hunt 2, 3 or 4
    void DrawPage();
    void DrawHuntScreen(int animal);
    tg::Rect R(float x, float y, float w, float h) const;
};

}  // namespace game
