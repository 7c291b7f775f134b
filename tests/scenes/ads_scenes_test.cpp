// The shipped ads test panel and the practice range with its advert button, loaded through the campaign
// list as the game loads them, driven by scripted taps: the advert shows on request, takes every tap while
// it shows, closes on the first tap of its close button, and the game carries on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/advert_button.h"
#include "ads/plakat_demo_script.h"
#include "platform/ads/ads_overlay.h"
#include "platform/ads/ads_system.h"
#include "platform/gui/gui_test_support.h"
#include "menus/main_menu_ui.h"
#include "player/gun.h"
#include "scenarios/scenario_fixture.h"
#include "shared/stored_keys.h"

namespace game {
namespace {

class AdsScenes : public testing::ScenarioFixture {
protected:
    tg::AdsStatus status() { return engine().system<tg::AdsSystem>()->service().status(); }
    tg::testing::PointerScript pointer() { return tg::testing::PointerScript(input(), screenHeight_); }
    tg::Vector2 At(float fx, float fy) const { return {fx * screenWidth_, fy * screenHeight_}; }
    void Click(tg::Vector2 at) {
        pointer().Click(at);
        Step(3);
    }
    tg::Vector2 AdvertButtonCentre() {
        auto buttons = engine().FindObjectsOfType<AdvertButton>();
        EXPECT_EQ(buttons.size(), 1u);
        const tg::Rect a = buttons.empty() ? tg::Rect() : buttons[0]->area;
        return At(a.x + a.width / 2, a.y + a.height / 2);
    }
    void ShowAdvertByButton() {
        ASSERT_TRUE(StepUntil([this] { return status().loaded; }, 300)) << "no advert loaded";
        Click(AdvertButtonCentre());
        ASSERT_TRUE(status().showing);
    }
    void TapClose() {
        const tg::Rect close = tg::LayoutOverlay(screenWidth_, screenHeight_).close;
        pointer().Tap(close.center(), close.center(), 4);
        Step(3);
    }
    int RoundsLeft() {
        int n = 0;
        for (Gun* g : engine().FindObjectsOfType<Gun>()) n += g->Clip + g->AmmoIn;
        return n;
    }
    void HoldFire(int frames) {
        tg::InputFrame f;
        f.keys = {tg::Key::Mouse0};
        f.mousePosition = {screenWidth_ * 0.5f, screenHeight_ * 0.45f};
        for (int i = 0; i < frames; ++i) input().Push(f);
        input().Push(tg::InputFrame{{}, {}, {}, f.mousePosition});
        Step(frames + 30);
    }
};

TEST_F(AdsScenes, ThePanelShowsTheAdvertOnRequestAndCarriesOnAfterTheCloseTap) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/ads_panel.json"));
    EXPECT_NE(PlakatDemoScript::Instance(), nullptr);
    ShowAdvertByButton();

    const tg::Vector2 load = At(0.1f, 0.1f);  // the panel's "Load" button, under the advert
    Click(load);
    EXPECT_EQ(store().GetInt(keys::Load), 0);
    EXPECT_TRUE(status().showing);

    TapClose();
    EXPECT_FALSE(status().showing);
    Click(load);
    EXPECT_EQ(store().GetInt(keys::Load), 1);
}

TEST_F(AdsScenes, LoadingThePanelAgainKeepsTheFirstInstanceAndItsLoadedAdvert) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/ads_panel.json"));
    PlakatDemoScript* first = PlakatDemoScript::Instance();
    ASSERT_TRUE(StepUntil([first] { return first->interstitial->IsLoaded(); }, 300));
    engine().LoadScene(engine().sceneIndex());
    Step(2);
    EXPECT_EQ(PlakatDemoScript::Instance(), first);
    EXPECT_EQ(engine().FindObjectsOfType<PlakatDemoScript>().size(), 1u);
    EXPECT_TRUE(first->interstitial->IsLoaded());
}

// The main menu holds the ads component on its switched-off advertising object; the play button switches it
// on, which makes the run's instance, and it lives on into the next scene.
TEST_F(AdsScenes, TheMainMenusAdvertisingObjectMakesTheInstanceWhenSwitchedOn) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/main_menu.json"));
    EXPECT_EQ(PlakatDemoScript::Instance(), nullptr);
    MainMenuUI* menu = engine().FindObjectOfType<MainMenuUI>();
    ASSERT_NE(menu, nullptr);
    tg::GameObject* advertising = menu->AdObject.get();
    ASSERT_NE(advertising, nullptr);
    EXPECT_FALSE(advertising->activeSelf());
    advertising->SetActive(true);
    PlakatDemoScript* instance = PlakatDemoScript::Instance();
    ASSERT_NE(instance, nullptr);
    engine().LoadScene(engine().sceneIndex() + 1);
    Step(2);
    EXPECT_EQ(PlakatDemoScript::Instance(), instance);
    EXPECT_TRUE(StepUntil([instance] { return instance->interstitial->IsLoaded(); }, 300));
}

TEST_F(AdsScenes, InTheRangeTheRifleIsDeadWhileTheAdvertShowsAndFiresAgainAfterIt) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    ShowAdvertByButton();
    const int before = RoundsLeft();
    HoldFire(10);
    EXPECT_EQ(RoundsLeft(), before);
    TapClose();
    EXPECT_FALSE(status().showing);
    HoldFire(10);
    EXPECT_LT(RoundsLeft(), before);
}

}  // namespace
}  // namespace game
