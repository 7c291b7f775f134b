/*
 * Shows one animal's page and, over it, that animal's hunt screen. Start copies the stored hunt
 * keys into members, and OnGUI then works from those copies and six flags, one per animal.
 * DrawPage derives the animal from the scene index and raises its flag; DrawHuntScreen draws while
 * the flag is up, loads the chosen hunt or lowers the flag again. The keys, flags, copies and
 * scene numbers share one animal order, which must stay the same in all of them.
 */
#include "menus/hunt_choice.h"

#include "menus/menu_screen.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(hunt_choice, "hunt_choice");

namespace {
constexpr int kAnimals = 6;
// The wolf, animal 2, starts at 7 + 4 * 2 = 15; the hippo's fourth hunt is 7 + 20 + 3 = 30.
constexpr int kFirstHuntScene = 7;  // the fox's hunt 1; each animal has four
constexpr const char* kKeys[kAnimals][3] = {
    {keys::Fox2, keys::Fox3, keys::Fox4},       {keys::Stag2, keys::Stag3, keys::Stag4},
    {keys::Wolf2, keys::Wolf3, keys::Wolf4},    {keys::Boar2, keys::Boar3, keys::Boar4},
    {keys::Rhino2, keys::Rhino3, keys::Rhino4}, {keys::Hippo2, keys::Hippo3, keys::Hippo4}};
}  // namespace

// Gives a row of three keys, hunt 2 first. The index is used as it comes, so callers must pass 0
// to 5.
const char* const* hunt_choice::HuntKeys(int animal) { return kKeys[animal]; }

void hunt_choice::fields(tg::Fields& f) {
    f("fox", fox);
    f("stag", stag);
    f("wolf", wolf);
    f("boar", boar);
    f("rhino", rhino);
    f("hippo", hippo);
    f("selection_screen", selection_screen);
    f("guiSkin", guiSkin);
    f("title", title);
    f("backdrop", backdrop);
}

bool* hunt_choice::Flag(int animal) {
    bool* flags[kAnimals] = {&fox, &stag, &wolf, &boar, &rhino, &hippo};
    return flags[animal];
}

bool hunt_choice::HuntScreenUp() {
    for (int a = 0; a < kAnimals; ++a)
        if (*Flag(a)) return true;
    return false;
}

// Hunt 1 has no key and no copy, so `hunt` must be 2 to 4: hunt 2 is column 0. The members
// returned are written by Start and read by DrawHuntScreen.
int* hunt_choice::Copy(int animal, int hunt) {
    int* copies[kAnimals][3] = {{&Fox2, &fox3, &fox4},       {&stag2, &stag3, &stag4},
                                {&wolf2, &wolf3, &wolf4},    {&boar2, &boar3, &boar4},
                                {&rhino2, &rhino3, &rhino4}, {&hipo2, &hipo3, &hipo4}};
    return copies[animal][hunt - 2];
}

void hunt_choice::Start() {
    // Read once per visit; a key that changes while the page is up shows only after the scene
    // starts again.
    for (int a = 0; a < kAnimals; ++a)
        for (int h = 2; h <= 4; ++h) *Copy(a, h) = Settings().GetInt(kKeys[a][h - 2]);
    menus::FreeCursor(engine());
}

tg::Rect hunt_choice::R(float x, float y, float w, float h) const { return menus::ScreenRect(*this, x, y, w, h); }

void hunt_choice::OnGUI() {
    if (!guiSkin) return;
    tg::GUI::skin = guiSkin.get();
    // The page goes first so that the hunt screen's full-size picture covers it, even in the pass
    // where the choose button raises the flag.
    DrawPage();
    for (int a = 0; a < kAnimals; ++a)
        if (*Flag(a)) DrawHuntScreen(a);
    if (backdrop) backdrop->enabled = !HuntScreenUp();  // from the next frame's drawing on
}

void hunt_choice::DrawPage() {
    const int scene = engine().sceneIndex();
    tg::GUI::Label(R(0, 0.175f, 0.5f, 0.2f), title, 0);
    if (tg::GUI::Button(R(0, 0.4f, 0.15f, 0.15f), "", 0)) engine().LoadScene(scene - 1);
    // The last page, scene 6, has no arrow onward, since scene 7 is already a hunt.
    if (scene != kAnimals && tg::GUI::Button(R(0.825f, 0.4f, 0.15f, 0.15f), "", 1)) engine().LoadScene(scene + 1);
    // Scenes count from 1 and flags from 0: scene 4 raises flag 3, the boar's. The range test
    // keeps the index inside the flags.
    if (tg::GUI::Button(R(0.6f, 0.75f, 0.2f, 0.15f), "", 6) && scene >= 1 && scene <= kAnimals)
        *Flag(scene - 1) = true;
}

void hunt_choice::DrawHuntScreen(int animal) {
    struct Spot {
        float x, y, lockX, lockY;
    };
    static constexpr Spot kSpots[3] = {{0.275f, 0.64f, 0.285f, 0.64f}, {0.5f, 0.515f, 0.5f, 0.515f},
                                       {0.675f, 0.275f, 0.675f, 0.275f}};
    const int base = kFirstHuntScene + 4 * animal;
    tg::GUI::DrawTexture(R(0, 0, 1, 1), selection_screen.get());
    tg::GUI::Label(R(0.6f, 0.8f, 0.4f, 0.175f), "", 9);
    if (tg::GUI::Button(R(0, 0.8f, 0.15f, 0.15f), "", 0)) *Flag(animal) = false;
    if (tg::GUI::Button(R(0.175f, 0.25f, 0.1f, 0.15f), "", 2)) engine().LoadScene(base);
    for (int h = 2; h <= 4; ++h) {
        const Spot& s = kSpots[h - 2];
        if (*Copy(animal, h) == 1) {
            // Hunt h uses style h + 1 and scene base + h - 1: the stag's base is 11, so its hunt 3
            // has style 4 and loads scene 13.
            if (tg::GUI::Button(R(s.x, s.y, 0.1f, 0.15f), "", h + 1)) engine().LoadScene(base + h - 1);
        } else {
            // The result is dropped on purpose: a locked hunt shows its button but a press does
            // nothing.
            tg::GUI::Button(R(s.lockX, s.lockY, 0.065f, 0.135f), "", 7);
        }
    }
}

}  // namespace game
