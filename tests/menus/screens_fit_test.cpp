// Every screen reads on a phone: on a 1280x720 monitor, an 854x480 phone and a 2400x1080 phone, every
// word the GUI draws stays inside its box and is at least 3 % of the screen high, and every button is a
// touch target of at least 8 % of the screen height.
#include <functional>
#include <string>

#include "menu_test_support.h"
#include "levels/level_controller.h"
#include "menus/hunt_choice.h"
#include "menus/main_menu_ui.h"
#include "menus/menucomplete.h"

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
};

template <class T>
T* Find(Driver& f) {
    return f.engine.FindObjectOfType<T>();
}

const Screen kScreens[] = {
    {"MainPage", "PLAY", "campaign", "scenes/main_menu.json", nullptr},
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
};

class ScreensFit : public MenuFixture, public ::testing::WithParamInterface<std::tuple<int, Size>> {};

TEST_P(ScreensFit, TextStaysInItsBoxAndReadsAndButtonsAreTouchTargets) {
    const Screen& screen = kScreens[std::get<0>(GetParam())];
    const Size size = std::get<1>(GetParam());
    engine().info().screenWidth = size.width;
    engine().info().screenHeight = size.height;
    ASSERT_TRUE(LoadFromList(screen.list, screen.file));
    Step(3);
    Driver driver{engine(), [this](int n) { Step(n); }, [this](tg::Key k) { PressKey(k); }};
    if (screen.open) screen.open(driver);
    Step(3);
    const float H = static_cast<float>(size.height);
    int texts = 0;
    bool wordsShown = false;
    for (const tg::GuiDrawItem& item : Drawn().items) {
        const std::string what = std::string(screen.name) + " " + item.skinName + " style " +
                                 std::to_string(item.styleIndex) + " '" + item.text + "'";
        if (item.widget == tg::GuiWidget::Button) {
            EXPECT_GE(std::fabs(item.rect.height), 0.079f * H) << what;
        }
        wordsShown |= item.text.find(screen.words) != std::string::npos;
        if (item.text.empty() || item.fontSize == 0) continue;
        ++texts;
        const tg::Rect box{std::fmin(item.rect.x, item.rect.x + item.rect.width),
                           std::fmin(item.rect.y, item.rect.y + item.rect.height), std::fabs(item.rect.width),
                           std::fabs(item.rect.height)};
        const tg::Rect& t = item.textBounds;
        EXPECT_GE(t.x, box.x - 1) << what;
        EXPECT_GE(t.y, box.y - 1) << what;
        EXPECT_LE(t.x + t.width, box.x + box.width + 1) << what;
        EXPECT_LE(t.y + t.height, box.y + box.height + 1) << what;
        EXPECT_GE(item.fontSize, 0.03f * H) << what << " at " << item.fontSize << " px";
    }
    EXPECT_GT(texts, 0) << screen.name << " drew no words";
    EXPECT_TRUE(wordsShown) << screen.name << " did not show '" << screen.words << "'";
}

INSTANTIATE_TEST_SUITE_P(Menu, ScreensFit,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))),
                                            ::testing::Values(Size{1280, 720}, Size{854, 480}, Size{2400, 1080})),
                         [](const auto& info) {
                             const Size s = std::get<1>(info.param);
                             return std::string(kScreens[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

}  // namespace
}  // namespace game::testing
