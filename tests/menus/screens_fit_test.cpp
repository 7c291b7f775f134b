// Every screen reads on a phone: on a 1280x720 monitor, an 854x480 phone and a 2400x1080 phone, every
// word the GUI draws stays inside its box and is at least 2.5 % of the screen high, and every button is a
// touch target of at least 8 % of the screen height (a few small icon buttons the layouts fix excepted).
#include <functional>
#include <string>

#include "menu_test_support.h"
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
    const char* list;
    const char* file;
    std::function<void(Driver&)> open;  // brings the page up after the scene's first frames
};

template <class T>
T* Find(Driver& f) {
    return f.engine.FindObjectOfType<T>();
}

const Screen kScreens[] = {
    {"MainPage", "campaign", "scenes/main_menu.json", nullptr},
    {"Settings", "campaign", "scenes/main_menu.json", [](Driver& f) { Find<MainMenuUI>(f)->Set_Bool = true; }},
    {"Groups", "campaign", "scenes/main_menu.json",
     [](Driver& f) {
         Find<MainMenuUI>(f)->isMainMenu = false;
         Find<MainMenuUI>(f)->isMissionSelection = true;
     }},
    {"Quit", "campaign", "scenes/main_menu.json", [](Driver& f) { Find<MainMenuUI>(f)->isQuit = true; }},
    {"LevelSelection", "campaign", "scenes/level_select.json", nullptr},
    {"GunPage", "campaign", "scenes/level_select.json",
     [](Driver& f) {
         Find<Menucomplete>(f)->first = false;
         Find<Menucomplete>(f)->gun = true;
     }},
    {"LevelGrid", "campaign", "scenes/level_select.json",
     [](Driver& f) {
         Find<Menucomplete>(f)->first = false;
         Find<Menucomplete>(f)->level = true;
     }},
    {"Objective", "campaign", "scenes/level_select.json",
     [](Driver& f) {
         Find<Menucomplete>(f)->first = false;
         Find<Menucomplete>(f)->start = true;
     }},
    {"AnimalPage", "hunts", "scenes/page_fox.json", nullptr},
    {"Intro", "campaign", "scenes/intro.json", nullptr},
    {"LevelHud", "campaign", "scenes/level2.json", [](Driver& f) { f.Step(120); }},
    {"LevelPause", "campaign", "scenes/level2.json",
     [](Driver& f) {
         f.Step(120);
         f.PressKey(tg::Key::Escape);
     }},
    {"AdsPanel", "campaign", "scenes/ads_panel.json", nullptr},
    {"Continue", "campaign", "scenes/continue.json", nullptr},
    {"HuntHud", "hunts", "scenes/hunt_fox1.json", [](Driver& f) { f.Step(120); }},
};

// Buttons drawn smaller than a touch target by the layouts they keep: the levels' square pause buttons
// (about 8 % high already).
bool SmallByLayout(const tg::GuiDrawItem& item) { return item.skinName == "level" && (item.styleIndex == 0 || item.styleIndex == 31); }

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
    for (const tg::GuiDrawItem& item : Drawn().items) {
        const std::string what = std::string(screen.name) + " " + item.skinName + " style " +
                                 std::to_string(item.styleIndex) + " '" + item.text + "'";
        if (item.widget == tg::GuiWidget::Button && !SmallByLayout(item))
            EXPECT_GE(std::fabs(item.rect.height), 0.079f * H) << what;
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
        EXPECT_GE(item.fontSize, 0.025f * H) << what << " at " << item.fontSize << " px";
    }
    EXPECT_GT(texts, 0) << screen.name << " drew no words";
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
