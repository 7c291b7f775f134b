// The test panel's five buttons and the advert button, clicked through the GUI as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/advert_button.h"
#include "ads/display_ads_script.h"
#include "ads/plakat_demo_script.h"
#include "game_fixture.h"
#include "platform/ads/ads_system.h"
#include "platform/gui/gui_system.h"
#include "platform/gui/gui_test_support.h"
#include "shared/stored_keys.h"

namespace game {
namespace {

// The click test reads back every key in this list, so a button that writes a neighbour's key
// fails as surely as one that writes nothing.
const char* const kSignalKeys[] = {keys::Load, keys::Pause, keys::GameOver, keys::LevelClear, keys::RewardVideo};

struct PanelButton {
    const char* text;
    float x, y;  // fractions of the screen; each is 0.2 W x 0.2 H
    const char* key;
};

class DisplayAdsPanel : public testing::GameFixture, public ::testing::WithParamInterface<PanelButton> {
protected:
    // Built anew on each call from the fixture's input and screen height, so it holds no state
    // between clicks.
    tg::testing::PointerScript pointer() { return tg::testing::PointerScript(input(), screenHeight_); }
    const tg::GuiDrawList& drawn() { return engine().system<tg::GuiSystem>()->drawList(); }
};

TEST_P(DisplayAdsPanel, EachButtonStoresOneUnderItsKeyAndNothingElse) {
    const PanelButton b = GetParam();
    Make("Panel")->AddComponent<DisplayAdsScript>();
    Step();
    // The same rectangle serves both checks: the button must be drawn exactly here, and the click
    // goes to its centre. For Pause on a 1000 x 500 screen it starts at (500, 0), is 200 x 100,
    // and is clicked at (600, 50).
    const tg::Rect r(b.x * screenWidth_, b.y * screenHeight_, 0.2f * screenWidth_, 0.2f * screenHeight_);
    bool drawnThere = false;
    // One item has to match in widget, text, place and style together; a right label in the wrong
    // place does not count.
    for (const tg::GuiDrawItem& item : drawn().items)
        drawnThere |= item.widget == tg::GuiWidget::Button && item.text == b.text && item.rect == r &&
                      item.styleName == "button" && item.styleIndex == -1;
    EXPECT_TRUE(drawnThere) << b.text;

    pointer().Click(r.center());
    Step(3);
    // Exactly one key may read 1. The others must still read 0, which is also what a key nobody
    // has stored is expected to give.
    for (const char* key : kSignalKeys)
        EXPECT_EQ(store().GetInt(key), std::string(key) == b.key ? 1 : 0) << b.text << " / " << key;
}

INSTANTIATE_TEST_SUITE_P(Buttons, DisplayAdsPanel,
                         ::testing::Values(PanelButton{"Load", 0.0f, 0.0f, keys::Load},
                                           PanelButton{"Pause", 0.5f, 0.0f, keys::Pause},
                                           PanelButton{"Game Over", 0.0f, 0.4f, keys::GameOver},
                                           PanelButton{"Level Clear", 0.5f, 0.4f, keys::LevelClear},
                                           PanelButton{"Reward Video", 0.0f, 0.8f, keys::RewardVideo}));

class AdvertButtonTest : public testing::GameFixture {
protected:
    AdvertButton* button = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        button = Make("Button")->AddComponent<AdvertButton>();
    }
    // The button keeps its area as fractions of the screen; this turns it into pixels so that a
    // press can aim at its centre.
    tg::Rect area() const {
        return {button->area.x * screenWidth_, button->area.y * screenHeight_, button->area.width * screenWidth_,
                button->area.height * screenHeight_};
    }
    void Press() {
        tg::testing::PointerScript(input(), screenHeight_).Click(area().center());
        Step(2);
    }
};

// Walks the status text through its four answers in order: no component, loading, ready, showing.
// Each depends on the step before it.
TEST_F(AdvertButtonTest, ItAsksTheAdsComponentAndSaysWhatTheServiceDoes) {
    EXPECT_EQ(button->StatusText(), "No ads component");
    Press();  // nothing to ask: nothing happens
    auto* ads = Make("Ads")->AddComponent<PlakatDemoScript>();
    Step();
    EXPECT_EQ(button->StatusText(), "Advert loading");
    // The load takes 1.5 s, about 90 frames at the default frame time, so 200 frames leave ample
    // room.
    ASSERT_TRUE(StepUntil([&] { return ads->interstitial->IsLoaded(); }, 200));
    EXPECT_EQ(button->StatusText(), "Advert ready");
    Press();
    EXPECT_EQ(button->StatusText(), "Advert showing");
}

TEST_F(AdvertButtonTest, APressWhileTheAdvertShowsNeverReachesTheButton) {
    auto* ads = Make("Ads")->AddComponent<PlakatDemoScript>();
    ASSERT_TRUE(StepUntil([&] { return ads->interstitial->IsLoaded(); }, 200));
    Press();
    auto& service = engine().system<tg::AdsSystem>()->service();
    // An assertion that stops the test, because the presses below prove nothing unless an advert
    // is covering the button.
    ASSERT_TRUE(service.status().showing);
    // The button sits under the advert; pressing there must neither close the advert nor ask again.
    for (int i = 0; i < 3; ++i) Press();
    EXPECT_TRUE(service.status().showing);
    // The opening press accounts for the one advert; a press that got through and asked again
    // could raise the count.
    EXPECT_EQ(service.status().shownCount, 1);
}

}  // namespace
}  // namespace game
