/*
 * Draws a menu whose pages are chosen by boolean flags. OnGUI draws the pages whose flags are set,
 * and a button press changes flags instead of calling the next page: first page, then guns, then
 * the level grid, which starts a delayed scene load by method name. Choices, locks, payments and
 * the music switch live in the settings store, so Start must put the switches into a known state
 * before the pages read them.
 */
#include "menus/menucomplete.h"

#include <string>

#include "menus/menu_screen.h"
#include "platform/app/open_url.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"
#include "shared/screen_frame.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(Menucomplete, "Menucomplete");

namespace {
// The load method of each objective screen and level button, in the order start, start1 ... start9.
constexpr const char* kLoadMethods[] = {"asp", "asd", "asd1", "asd2", "asd3", "asd4", "asd5", "asd6", "asd7", "asd8"};
constexpr float kLoadDelay = 2.0f;
}  // namespace

void Menucomplete::fields(tg::Fields& f) {
    f("guiSkin", guiSkin);
    f("BG2", BG2);
    f("BG", BG);
    f("BG3", BG3);
    f("Dollar", Dollar);
    f("BG1", BG1);
    f("helpimage", helpimage);
    f("objective", objective);
    f("objective1", objective1);
    f("objective2", objective2);
    f("objective3", objective3);
    f("objective4", objective4);
    f("objective5", objective5);
    f("objective6", objective6);
    f("objective7", objective7);
    f("objective8", objective8);
    f("objective9", objective9);
    f("objective10", objective10);
    f("Quit", Quit);
    f("moreGamesUrl", moreGamesUrl);
    f("first", first);
    f("gun", gun);
    f("level", level);
    f("help", help);
    f("start", start);
    f("start1", start1);
    f("start2", start2);
    f("start3", start3);
    f("start4", start4);
    f("start5", start5);
    f("start6", start6);
    f("start7", start7);
    f("start8", start8);
    f("start9", start9);
}

// Invoke gets these names as text from kLoadMethods, so a name changed here must change in that
// table too.
void Menucomplete::methods(tg::Methods& m) {
    m("asp", &Menucomplete::asp);
    m("asd", &Menucomplete::asd);
    m("asd1", &Menucomplete::asd1);
    m("asd2", &Menucomplete::asd2);
    m("asd3", &Menucomplete::asd3);
    m("asd4", &Menucomplete::asd4);
    m("asd5", &Menucomplete::asd5);
    m("asd6", &Menucomplete::asd6);
    m("asd7", &Menucomplete::asd7);
    m("asd8", &Menucomplete::asd8);
}

// Scene 3 is skipped: entry 0 of kLoadMethods loads scene 2, and entry k from 1 on loads scene k +
// 3, so entry 9 loads scene 12.
void Menucomplete::asp() { engine().LoadScene(2); }
void Menucomplete::asd() { engine().LoadScene(4); }
void Menucomplete::asd1() { engine().LoadScene(5); }
void Menucomplete::asd2() { engine().LoadScene(6); }
void Menucomplete::asd3() { engine().LoadScene(7); }
void Menucomplete::asd4() { engine().LoadScene(8); }
void Menucomplete::asd5() { engine().LoadScene(9); }
void Menucomplete::asd6() { engine().LoadScene(10); }
void Menucomplete::asd7() { engine().LoadScene(11); }
void Menucomplete::asd8() { engine().LoadScene(12); }

void Menucomplete::Start() {
    tg::Store& store = Settings();
    // The grid opens a level when its key holds the level's own number, so these two writes open
    // levels 2 and 3 whenever this screen starts.
    store.SetInt(keys::LevelSel2, 2);
    store.SetInt(keys::LevelSel3, 3);
    first = true;
    quitDialog = false;  // a fresh screen never opens on the dialog left open by the last one
    // Text other than "False" means on. It is rewritten as "True" because DrawFirstPage compares
    // with exactly that to pick the music button.
    const bool music = store.GetString(keys::MusicOn) != keys::False;
    store.SetString(keys::MusicOn, music ? keys::True : keys::False);
    SetMusic(music);
    store.Save();
    menus::NormaliseSwitch(store, keys::SoundOn);
    store.Save();
    menus::FreeCursor(engine());
}

void Menucomplete::SetMusic(bool on) {
    // Switches the audio component on this object on or off; without one nothing happens. The
    // stored switch is left alone, so callers write it themselves.
    if (auto* source = GetComponent<tg::AudioSource>()) source->enabled = on;
}

tg::Rect Menucomplete::R(float x, float y, float w, float h) const { return menus::ScreenRect(*this, x, y, w, h); }

// Returns a pointer so that DrawObjective can clear the flag as well as OnGUI read it. There is no
// range check: k must be 0 to 9, in the order of kLoadMethods.
bool* Menucomplete::ObjectiveFlag(int k) {
    bool* flags[] = {&start, &start1, &start2, &start3, &start4, &start5, &start6, &start7, &start8, &start9};
    return flags[k];
}

// The pictures are numbered one higher than k: k = 0 gives objective1 and k = 9 gives objective10.
// The plain objective picture is the board behind them.
const tg::Texture* Menucomplete::ObjectiveText(int k) const {
    const tg::Asset<tg::Texture>* texts[] = {&objective1, &objective2, &objective3, &objective4, &objective5,
                                             &objective6, &objective7, &objective8, &objective9, &objective10};
    return texts[k]->get();
}

void Menucomplete::OnGUI() {
    // Without a skin the whole pass is skipped, Escape included.
    if (!guiSkin) return;
    tg::GUI::skin = guiSkin.get();
    tg::GUI::DrawTexture(R(0, 0, 1, 1), BG2.get());
    // The device's back key opens the quit dialog (and closes it again), so a stray press never quits.
    if (tg::GUI::KeyDown(tg::Key::Escape)) quitDialog = !quitDialog;
    // Returning here keeps the page buttons from being drawn, and so from being pressed, under the
    // dialog. The page flags stay as they were, so closing the dialog shows the same page again.
    if (quitDialog) {
        DrawQuitDialog();
        return;
    }
    // The order matters: a flag set by one page is seen by the tests below it in the same call.
    // Play sets gun, then DrawGunPage runs and clears first. Going back sets a flag tested
    // earlier, so that page appears on the next call.
    if (first) DrawFirstPage();
    if (gun) DrawGunPage();
    for (int k = 0; k < 10; ++k)
        if (*ObjectiveFlag(k)) DrawObjective(k);
    if (level) DrawLevelGrid();
}

// Titles are pictures of words: fitted into their rects (not stretched), so they keep their shape on a
// 20:9 phone as on a 16:9 screen.
void Menucomplete::DrawFirstPage() {
    tg::Store& store = Settings();
    tg::GUI::DrawTexture(R(0.6f, 0, 0.4f, 0.2f), BG.get(), tg::ScaleMode::ScaleToFit);
    if (tg::GUI::Button(R(0.025f, 0.3f, 0.33f, 0.2f), "", 1)) {
        gun = true;
        store.SetInt(keys::Load, 1);
    }
    if (tg::GUI::Button(R(0.039f, 0.58f, 0.33f, 0.2f), "", 18)) tg::OpenURL(moreGamesUrl);
    // One rectangle holds one of two buttons, picked by the stored switch: style 6 turns the music
    // off, style 7 turns it on. Both branches change the store and the audio source together so
    // that they agree.
    if (store.GetString(keys::MusicOn) == keys::True) {
        if (tg::GUI::Button(R(0.03f, 0.02f, 0.08f, 0.115f), "", 6)) {
            store.SetString(keys::MusicOn, keys::False);
            SetMusic(false);
        }
    } else if (tg::GUI::Button(R(0.03f, 0.02f, 0.08f, 0.115f), "", 7)) {
        SetMusic(true);
        store.SetString(keys::MusicOn, keys::True);
    }
    // Drawn after the buttons so that the picture covers them; a key or a touch puts it away.
    if (help) {
        tg::GUI::DrawTexture(R(0, 0, 1, 1), helpimage.get());
        if (Input().anyKey() || Input().touchCount() > 0) help = false;
    }
}

int Menucomplete::ShownMoney() {
    // The 150 is written to the shared score, not just shown, so drawing the gun page is enough to
    // change a score of 0.
    if (ScoreShared::score == 0) ScoreShared::score = 150;
    return ScoreShared::score;
}

// The choice is saved and the grid opened before the price is looked at. The index goes straight
// into kPrices, so it must be 0, 1 or 2.
void Menucomplete::ChooseGun(int index) {
    struct Price {
        const char* paidKey;
        int cost, above;
    };
    static constexpr Price kPrices[] = {{nullptr, 0, 0}, {keys::Gun2Paid, 300, 309}, {keys::Gun3Paid, 500, 509}};
    tg::Store& store = Settings();
    store.SetInt(keys::GunSelect, index);
    store.Save();
    level = true;
    gun = false;
    const Price& p = kPrices[index];
    // Gun 0 has no paid key and costs nothing; a gun whose key already holds 1 is not charged
    // again.
    if (!p.paidKey || store.GetInt(p.paidKey) == 1) return;
    // The comparison is strict: gun 1 needs at least 310 and costs 300, gun 2 needs at least 510
    // and costs 500, so a purchase leaves 10 or more.
    if (store.GetInt(keys::Sscore) > p.above) {
        store.SetInt(keys::Sscore, store.GetInt(keys::Sscore) - p.cost);
        store.SetInt(p.paidKey, 1);
        store.Save();
    }
}

void Menucomplete::DrawGunPage() {
    first = false;
    tg::Store& store = Settings();
    tg::GUI::DrawTexture(R(0.3f, 0.04f, 0.4f, 0.17f), BG3.get(), tg::ScaleMode::ScaleToFit);
    tg::GUI::DrawTexture(R(0.75f, 0.07f, 0.2f, 0.1f), Dollar.get(), tg::ScaleMode::ScaleToFit);
    tg::GUI::Label(R(0.83f, 0.09f, 0.1f, 0.1f), " " + std::to_string(ShownMoney()), 15);
    // A gun is open when its key holds exactly the expected number, 10 or 11; a larger value does
    // not open it.
    const bool gun2 = store.GetInt(keys::LevelSel10) == 10, gun3 = store.GetInt(keys::LevelSel11) == 11;
    // A locked gun is drawn as a button whose result is ignored, so pressing it does nothing.
    if (!gun2) tg::GUI::Button(R(0.355f, 0.3f, 0.32f, 0.35f), "", 39);
    if (!gun3) tg::GUI::Button(R(0.67f, 0.3f, 0.32f, 0.35f), "", 40);
    if (tg::GUI::Button(R(0.04f, 0.3f, 0.32f, 0.35f), "", 36)) ChooseGun(0);
    if (gun2 && tg::GUI::Button(R(0.35f, 0.3f, 0.32f, 0.35f), "", 37)) ChooseGun(1);
    if (gun3 && tg::GUI::Button(R(0.67f, 0.3f, 0.32f, 0.35f), "", 38)) ChooseGun(2);
    if (tg::GUI::Button(R(0.04f, 0.8f, 0.2f, 0.12f), "", 20)) {
        gun = false;
        first = true;
    }
}

// The board and its words keep their shape on any screen: laid out on a 16:9 frame in the middle.
void Menucomplete::DrawObjective(int k) {
    first = false;
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    // These are the board's left edge and width, as in the first Frac call below; change both
    // places together.
    const ScreenFrame f = ScreenFrame(W, H).Showing(0.31f, 0.42f);
    tg::GUI::DrawTexture(f.Frac(0.31f, 0.05f, 0.42f, 0.9f), objective.get());
    tg::GUI::DrawTexture(f.Frac(0.33f, 0.4f, 0.3f, 0.04f), ObjectiveText(k));
    // The flag stays set, so the board remains on screen during the delay. The same k picks the
    // text and the load method.
    if (tg::GUI::Button(f.Frac(0.4f, 0.6f, 0.26f, 0.11f), "", 8)) Invoke(kLoadMethods[k], kLoadDelay);
    // Clearing level as well keeps the grid from being drawn over the first page.
    if (tg::GUI::Button(f.Frac(0.4f, 0.73f, 0.26f, 0.11f), "", 9)) {
        level = false;
        first = true;
        *ObjectiveFlag(k) = false;
    }
}

void Menucomplete::DrawLevelGrid() {
    first = false;
    tg::Store& store = Settings();
    struct Cell {
        float x, y;
        const char* key;  // nullptr: always open
        int lockStyle, style;
    };
    static constexpr Cell kCells[] = {
        {0.04f, 0.2f, nullptr, 0, 19},         {0.35f, 0.2f, keys::LevelSel2, 17, 21},
        {0.67f, 0.2f, keys::LevelSel3, 41, 22}, {0.04f, 0.55f, keys::LevelSel4, 42, 23},
        {0.35f, 0.55f, keys::LevelSel5, 43, 24}, {0.67f, 0.55f, keys::LevelSel6, 44, 25}};
    bool open[6];
    // Cell k is level k + 1, and its key must hold that number: cell 3 opens when LevelSel4 is 4.
    // Cell 0 has no key.
    for (int k = 0; k < 6; ++k) open[k] = !kCells[k].key || store.GetInt(kCells[k].key) == k + 1;
    tg::GUI::DrawTexture(R(0.3f, 0.04f, 0.4f, 0.17f), BG1.get(), tg::ScaleMode::ScaleToFit);
    // Starts at 1 because cell 0 cannot be locked. The results are ignored, so locked cells do
    // nothing.
    for (int k = 1; k < 6; ++k)
        if (!open[k]) tg::GUI::Button(R(kCells[k].x, kCells[k].y, 0.32f, 0.3f), "", kCells[k].lockStyle);
    for (int k = 0; k < 6; ++k) {
        // The open test comes first, so a locked cell gets no second button on top of its lock.
        if (!open[k] || !tg::GUI::Button(R(kCells[k].x, kCells[k].y, 0.32f, 0.3f), "", kCells[k].style)) continue;
        if (k < 2) tg::Log("play level " + std::to_string(k + 1));
        // The grid shares its load methods with the objective screens: level 1 loads scene 2,
        // level 2 scene 4 and level 6 scene 8.
        Invoke(kLoadMethods[k], kLoadDelay);
    }
    if (tg::GUI::Button(R(0.04f, 0.85f, 0.2f, 0.12f), "", 20)) {
        level = false;
        gun = true;
    }
}

void Menucomplete::DrawQuitDialog() {
    tg::Store& store = Settings();
    tg::GUI::DrawTexture(R(0.3f, 0.1f, 0.4f, 0.7f), Quit.get());
    // The button is offered until it has been pressed once; the saved key then keeps it away in
    // later runs too.
    if (store.GetInt(keys::done) != 1 && tg::GUI::Button(R(0.37f, 0.25f, 0.26f, 0.11f), "", 60)) {
        tg::OpenURL(moreGamesUrl);
        store.SetInt(keys::done, 1);
        store.Save();
    }
    if (tg::GUI::Button(R(0.37f, 0.4f, 0.26f, 0.11f), "", 13)) tg::QuitApplication(engine());
    if (tg::GUI::Button(R(0.37f, 0.57f, 0.26f, 0.11f), "", 12)) quitDialog = false;
}

}  // namespace game
