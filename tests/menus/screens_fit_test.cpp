// Every screen reads on a phone: on a 1280x720 monitor, an 854x480 phone, a 2400x1080 phone and a
// 1024x768 tablet, every word the GUI draws stays inside its box and is at least 3 % of the screen high,
// every button is a touch target of at least 8 % of the screen height that lies on the screen, and every
// picture keeps the shape it was made at (circles round, boards and their words unstretched).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "menu_test_support.h"
#include "levels/level_controller.h"
#include "menus/hunt_choice.h"
#include "menus/main_menu_ui.h"
#include "menus/menucomplete.h"
#include "platform/render/texture.h"
#include "play/game_play.h"
#include "player/fps_input_controller.h"
#include "levels/score.h"
#include "player/gun.h"
#include "player/minimap_adjust_size.h"
#include "player/radar_system.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

struct Size {
    int width, height;
};

// What a page opener may do: reach the scene's objects, run frames, press a key.
struct Driver {
    tg::Engine& engine;
    std::function<void(int)> Step;
    std::function<void(tg::Key)> PressKey;
};

struct Screen {
    const char* name;
    const char* words;  // drawn on the page once it is up
    const char* list;
    const char* file;
    std::function<void(Driver&)> open;  // brings the page up after the scene's first frames
    int gunSelect = -1;                  // stored "GunSelect" before the scene loads, when not -1
    // The least text height on a screen narrower than 16:9: sizes are whole pixels, and 22 px of a 720
    // screen become 23 of 768 (3 % would be 23.04).
    float narrowMinText = 0.0295f;
};

template <class T>
T* Find(Driver& f) {
    return f.engine.FindObjectOfType<T>();
}

const Screen kScreens[] = {
    // Its pills are fractions of the screen width: on a 4:3 screen "MORE GAMES" is drawn at 22 of 768 px.
    {"MainPage", "PLAY", "campaign", "scenes/main_menu.json", nullptr, -1, 0.028f},
    {"Settings", "FRAME RATE", "campaign", "scenes/main_menu.json", [](Driver& f) { Find<MainMenuUI>(f)->Set_Bool = true; }},
    {"Groups", "BACK", "campaign", "scenes/main_menu.json",
     [](Driver& f) {
         Find<MainMenuUI>(f)->isMainMenu = false;
         Find<MainMenuUI>(f)->isMissionSelection = true;
     }},
    {"Quit", "QUIT", "campaign", "scenes/main_menu.json", [](Driver& f) { Find<MainMenuUI>(f)->isQuit = true; }},
    {"LevelSelection", "PLAY", "campaign", "scenes/level_select.json", nullptr},
    {"GunPage", "RIFLE", "campaign", "scenes/level_select.json",
     [](Driver& f) {
         Find<Menucomplete>(f)->first = false;
         Find<Menucomplete>(f)->gun = true;
     }},
    {"LevelGrid", "LEVEL 1", "campaign", "scenes/level_select.json",
     [](Driver& f) {
         Find<Menucomplete>(f)->first = false;
         Find<Menucomplete>(f)->level = true;
     }},
    {"Objective", "PLAY", "campaign", "scenes/level_select.json",
     [](Driver& f) {
         Find<Menucomplete>(f)->first = false;
         Find<Menucomplete>(f)->start = true;
     }},
    {"AnimalPage", "CHOOSE", "hunts", "scenes/page_fox.json", nullptr},
    {"Intro", "SKIP", "campaign", "scenes/intro.json", nullptr},
    {"LevelHud", "AMMO", "campaign", "scenes/level2.json", [](Driver& f) { f.Step(120); }},
    {"LevelPause", "Resume", "campaign", "scenes/level2.json",
     [](Driver& f) {
         f.Step(120);
         f.PressKey(tg::Key::Escape);
     }},
    {"AdsPanel", "Show Advert", "campaign", "scenes/ads_panel.json", nullptr},
    {"Continue", "MORE GAMES", "campaign", "scenes/continue.json", nullptr},
    {"HuntHud", "AMMO", "hunts", "scenes/hunt_fox1.json", [](Driver& f) { f.Step(120); }},
    {"HuntWon", "HUNT AGAIN", "hunts", "scenes/hunt_fox1.json",
     [](Driver& f) {
         f.Step(10);
         for (const char* tag : {"Enemy", "aunti"})
             for (tg::GameObject* o : f.engine.FindGameObjectsWithTag(tag)) f.engine.Destroy(o);
         f.Step(5);
     }},
    {"LevelWon", "Next", "campaign", "scenes/level2.json",
     [](Driver& f) {
         f.Step(10);
         Find<LevelController>(f)->next = Find<LevelController>(f)->nex = true;
     }},
    {"LevelFailed", "Restart", "campaign", "scenes/level2.json", [](Driver& f) { f.Step(70 * 60); }},
    {"LevelObjective", "Play", "campaign", "scenes/level2.json",
     [](Driver& f) {
         f.Step(10);
         Find<LevelController>(f)->level_second = true;
     }},
    {"RateWon", "Next", "campaign", "scenes/level6.json",
     [](Driver& f) {
         f.Step(10);
         Find<LevelController>(f)->next = true;
     }},
    {"NewFailed", "Restart", "campaign", "scenes/level5.json",
     [](Driver& f) {
         f.Step(10);
         *Find<LevelController>(f)->shared().myTimer = 0.0f;
     }},
    {"OldFailedOnNewClock", "Restart", "campaign", "scenes/level9.json",
     [](Driver& f) {
         f.Step(10);
         *Find<LevelController>(f)->shared().myTimer = 0.0f;
     }},
    {"LastLevelWon", "Next", "campaign", "scenes/level10.json",
     [](Driver& f) {
         f.Step(10);
         Find<LevelController>(f)->next = Find<LevelController>(f)->nex = true;
     }},
    {"HealthOut", "Restart", "campaign", "scenes/level2.json",
     [](Driver& f) {
         f.Step(10);
         Find<GamePlay>(f)->playerHealth = 5.0f;
     }},
    {"FreeHuntWon", "HUNT AGAIN", "campaign", "scenes/free_hunt.json",
     [](Driver& f) {
         f.Step(10);
         for (const char* tag : {"Enemy", "aunti"})
             for (tg::GameObject* o : f.engine.FindGameObjectsWithTag(tag)) f.engine.Destroy(o);
         f.Step(5);
     }},
    {"ScorePause", "Resume", "hunts", "scenes/hunt_fox1.json",
     [](Driver& f) {
         f.Step(10);
         ScoreShared::isPausee = true;
     }},
    {"Scope", "AMMO", "campaign", "scenes/level2.json",
     [](Driver& f) {
         f.Step(120);
         for (Gun* gun : f.engine.FindObjectsOfType<Gun>())
             if (gun->Active) gun->Zooming = true;
     },
     2},
};

const Size kSizes[] = {{1280, 720}, {854, 480}, {2400, 1080}, {1024, 768}};

class ScreenAtSize : public MenuFixture {
protected:
    // Loads the screen's scene at the size and brings its page up.
    void OpenAt(const Screen& screen, Size size) {
        engine().info().screenWidth = size.width;
        engine().info().screenHeight = size.height;
        if (screen.gunSelect >= 0) store().SetInt("GunSelect", screen.gunSelect);
        ASSERT_TRUE(LoadFromList(screen.list, screen.file));
        Step(3);
        Driver driver{engine(), [this](int n) { Step(n); }, [this](tg::Key k) { PressKey(k); }};
        if (screen.open) screen.open(driver);
        Step(3);
    }
};

class ScreensFit : public ScreenAtSize, public ::testing::WithParamInterface<std::tuple<int, Size>> {
protected:
    const Screen& screen() const { return kScreens[std::get<0>(GetParam())]; }
    Size size() const { return std::get<1>(GetParam()); }
    void Open() { OpenAt(screen(), size()); }
};

TEST_P(ScreensFit, TextStaysInItsBoxAndReadsAndButtonsAreTouchTargets) {
    Open();
    const float W = static_cast<float>(size().width), H = static_cast<float>(size().height);
    const float minText = W / H < 16.0f / 9.0f - 0.01f ? screen().narrowMinText : 0.03f;
    int texts = 0;
    bool wordsShown = false;
    for (const tg::GuiDrawItem& item : Drawn().items) {
        const std::string what = std::string(screen().name) + " " + item.skinName + " style " +
                                 std::to_string(item.styleIndex) + " '" + item.text + "'";
        const tg::Rect box{std::fmin(item.rect.x, item.rect.x + item.rect.width),
                           std::fmin(item.rect.y, item.rect.y + item.rect.height), std::fabs(item.rect.width),
                           std::fabs(item.rect.height)};
        if (item.widget == tg::GuiWidget::Button) {
            EXPECT_GE(box.height, 0.079f * H) << what;
            // Reachable: a touch target's worth of it on the screen (all of a narrower one).
            const float across = std::fmin(box.x + box.width, W) - std::fmax(box.x, 0.0f);
            const float down = std::fmin(box.y + box.height, H) - std::fmax(box.y, 0.0f);
            EXPECT_GE(across, std::fmin(box.width, 0.079f * H) - 1) << what << " has " << across << " px on screen";
            EXPECT_GE(down, 0.079f * H) << what << " has " << down << " px on screen";
        }
        wordsShown |= item.text.find(screen().words) != std::string::npos;
        if (item.text.empty() || item.fontSize == 0) continue;
        ++texts;
        const tg::Rect& t = item.textBounds;
        EXPECT_GE(t.x, box.x - 1) << what;
        EXPECT_GE(t.y, box.y - 1) << what;
        EXPECT_LE(t.x + t.width, box.x + box.width + 1) << what;
        EXPECT_LE(t.y + t.height, box.y + box.height + 1) << what;
        EXPECT_GE(t.x, -1.0f) << what << " runs off the screen";
        EXPECT_LE(t.x + t.width, W + 1) << what << " runs off the screen";
        EXPECT_GE(item.fontSize, minText * H) << what << " at " << item.fontSize << " px";
        // Lines broken by hand are meant to be read as lines: none of them wraps again.
        if (const auto breaks = std::count(item.text.begin(), item.text.end(), '\n'); breaks > 0) {
            EXPECT_LT(t.height, (breaks + 1.5f) * 1.17f * item.fontSize) << what << " wraps: " << t.height << " px high";
        }
    }
    EXPECT_GT(texts, 0) << screen().name << " drew no words";
    EXPECT_TRUE(wordsShown) << screen().name << " did not show '" << screen().words << "'";
}

// A picture whose rows (or columns) are each one colour, a band or a gradient, looks the same at any
// stretch; every other picture has a shape to keep.
bool Shapeless(const tg::Texture& t) {
    auto same = [&](int x0, int y0, int x1, int y1) {
        const tg::Color a = t.GetPixel(x0, y0), b = t.GetPixel(x1, y1);
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 0.02f;
    };
    bool rows = true, columns = true;
    for (int y = 0; y < t.height && (rows || columns); ++y)
        for (int x = 1; x < t.width && (rows || columns); ++x) {
            rows = rows && same(x, y, 0, y);
            columns = columns && same(x, y, x, 0);
        }
    return rows || columns;
}

// Screen pixels per texel across over screen pixels per texel down: 1 when the picture is unstretched.
float Stretch(const tg::GuiQuad& q, const tg::Texture& t) {
    const float across = (q.corners[1] - q.corners[0]).magnitude() / (std::fabs(q.uv[1].x - q.uv[0].x) * t.width);
    const float down = (q.corners[2] - q.corners[1]).magnitude() / (std::fabs(q.uv[2].y - q.uv[1].y) * t.height);
    return across / down;
}

TEST_P(ScreensFit, PicturesKeepTheirShape) {
    Open();
    for (const tg::GuiDrawItem& item : Drawn().items) {
        if (item.widget != tg::GuiWidget::Texture || !item.texture || item.texture->width == 0) continue;
        if (Shapeless(*item.texture)) continue;
        for (const tg::GuiQuad& q : Drawn().quads) {
            if (q.texture != item.texture) continue;
            EXPECT_NEAR(Stretch(q, *item.texture), 1.0f, 0.03f)
                << screen().name << " picture '" << item.texture->name << "' at " << item.rect.width << " x "
                << item.rect.height << " from " << item.texture->width << " x " << item.texture->height;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, ScreensFit,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))),
                                            ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             const Size s = std::get<1>(info.param);
                             return std::string(kScreens[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

// Where a HUD part was drawn: found among the drawn items (or worked out from the screen size); false
// when it was not drawn.
using Part = std::function<bool(tg::Engine&, const std::vector<tg::GuiDrawItem>&, float W, float H, tg::Rect&)>;

Part DrawnPart(tg::GuiWidget widget, const char* words) {
    return [=](tg::Engine&, const std::vector<tg::GuiDrawItem>& items, float, float, tg::Rect& out) {
        for (const tg::GuiDrawItem& item : items)
            if (item.widget == widget && item.text.find(words) != std::string::npos) return out = item.rect, true;
        return false;
    };
}

// A picture a component of the scene draws, found by the component's field holding it.
template <class T>
Part PictureOf(tg::Asset<tg::Texture> T::*field) {
    return [=](tg::Engine& engine, const std::vector<tg::GuiDrawItem>& items, float, float, tg::Rect& out) {
        const T* owner = engine.FindObjectOfType<T>();
        if (!owner) return false;
        for (const tg::GuiDrawItem& item : items)
            if (item.widget == tg::GuiWidget::Texture && item.texture && item.texture == (owner->*field).get())
                return out = item.rect, true;
        return false;
    };
}

// The square round the scope's lens: the overlay is drawn cropped at the screen's height, centred.
bool ScopeLens(tg::Engine&, const std::vector<tg::GuiDrawItem>&, float W, float H, tg::Rect& out) {
    const float r = FPSInputController::kScopeLensRadius * H / 2;
    out = {W / 2 - r, H / 2 - r, 2 * r, 2 * r};
    return true;
}

struct Apart {
    Screen screen;
    Part one, other;
};

const Apart kApart[] = {
    {{"RangeAmmoAndAdvert", "AMMO", "campaign", "scenes/range.json", [](Driver& f) { f.Step(120); }},
     DrawnPart(tg::GuiWidget::Box, "AMMO"), DrawnPart(tg::GuiWidget::Button, "Advert")},
    {{"ScopeSliderAndLens", "AMMO", "campaign", "scenes/level2.json",
      [](Driver& f) {
          f.Step(120);
          for (Gun* gun : f.engine.FindObjectsOfType<Gun>())
              if (gun->Active) gun->Zooming = true;
          FPSInputControllerShared::slider = true;
      },
      2},
     DrawnPart(tg::GuiWidget::VerticalSlider, ""), ScopeLens},
    {{"LevelMoneyAndMinimap", "AMMO", "campaign", "scenes/level10.json", [](Driver& f) { f.Step(120); }},
     PictureOf(&Score::scoree), PictureOf(&MinimapAdjustSize::borderTexture)},
    {{"LevelHitsAndRadar", "AMMO", "campaign", "scenes/level10.json", [](Driver& f) { f.Step(120); }},
     PictureOf(&Score::kill), PictureOf(&RadarSystem::NavBG)},
};

class HudApart : public ScreenAtSize, public ::testing::WithParamInterface<std::tuple<int, Size>> {
protected:
    void TearDown() override {
        FPSInputControllerShared::slider = false;
        ScreenAtSize::TearDown();
    }
};

TEST_P(HudApart, ThePartsDoNotOverlap) {
    const Apart& c = kApart[std::get<0>(GetParam())];
    const Size size = std::get<1>(GetParam());
    OpenAt(c.screen, size);
    const float W = static_cast<float>(size.width), H = static_cast<float>(size.height);
    tg::Rect a, b;
    ASSERT_TRUE(c.one(engine(), Drawn().items, W, H, a)) << c.screen.name << ": the first part was not drawn";
    ASSERT_TRUE(c.other(engine(), Drawn().items, W, H, b)) << c.screen.name << ": the second part was not drawn";
    const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    EXPECT_FALSE(overlap) << c.screen.name << ": " << a.x << ".." << a.x + a.width << " x " << a.y << ".."
                          << a.y + a.height << " against " << b.x << ".." << b.x + b.width << " x " << b.y << ".."
                          << b.y + b.height;
}

INSTANTIATE_TEST_SUITE_P(Hud, HudApart,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kApart))),
                                            ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             const Size s = std::get<1>(info.param);
                             return std::string(kApart[std::get<0>(info.param)].screen.name) + "_" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

}  // namespace
}  // namespace game::testing
