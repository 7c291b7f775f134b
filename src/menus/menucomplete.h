#pragma once
// Menucomplete: the level selection. A first page (play, more games, music switch), a gun page (three
// guns, two locked until earned, the money over a coin picture), a level grid (level 1 always open,
// levels 2 to 6 opened by their keys) and ten objective screens the scene may open. A chosen level loads
// two seconds after its button (the load methods `asp`, `asd` ... `asd8`).
//
// Escape opens the quit dialog (it never ends the game at once), and a gun bought once stays paid
// ("Gun2Paid", "Gun3Paid"); docs/menus.md.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

struct MenucompleteShared {
    static inline bool quitDialog = false;  // the quit dialog shows
};

class Menucomplete : public tg::Behaviour, public MenucompleteShared {
public:
    tg::Asset<tg::GUISkin> guiSkin;
    tg::Asset<tg::Texture> BG2, BG, BG3, Dollar, BG1, helpimage, objective, Quit;
    // The objective text pictures of levels 1 to 10.
    tg::Asset<tg::Texture> objective1, objective2, objective3, objective4, objective5, objective6, objective7,
        objective8, objective9, objective10;
    std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Tallgrass";

    bool first = true, gun = false, level = false, help = false;
    bool start = false, start1 = false, start2 = false, start3 = false, start4 = false, start5 = false,
         start6 = false, start7 = false, start8 = false, start9 = false;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;
    void OnGUI() override;

    // The load methods, each two seconds after its button.
    void asp();
    void asd();
    void asd1();
    void asd2();
    void asd3();
    void asd4();
    void asd5();
    void asd6();
    void asd7();
    void asd8();

    // The money the gun page shows: the current score, 150 when it is 0.
    static int ShownMoney();
    // Chooses gun `index` (0, 1, 2): stores it, charges its price once when the money is enough.
    void ChooseGun(int index);

private:
    bool* ObjectiveFlag(int k);
    const tg::Texture* ObjectiveText(int k) const;
    void SetMusic(bool on);
    void DrawFirstPage();
    void DrawGunPage();
    void DrawObjective(int k);
    void DrawLevelGrid();
    void DrawQuitDialog();
    tg::Rect R(float x, float y, float w, float h) const;
};

}  // namespace game
