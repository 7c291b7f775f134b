// The practice range's top-right corner on a 1280x720 monitor, an 854x480 phone, a 2400x1080 phone and a
// 1024x768 tablet: the advert button and its status line stay clear of the radar below them, and the
// status line reads whole on the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/house_ads.h"
#include "platform/gui/gui_system.h"
#include "platform/render/texture.h"
#include "player/radar_system.h"
#include "scenarios/scenario_fixture.h"

namespace game::testing {
namespace {

struct Size {
    int width, height;
};

bool Overlap(const tg::Rect& a, const tg::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class RangeHud : public ScenarioFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(RangeHud, TheAdvertButtonAndItsStatusLineStayClearOfTheRadar) {
    const Size s = GetParam();
    engine().info().screenWidth = s.width;
    engine().info().screenHeight = s.height;
    store().SetString(tg::kNoAdsKey, "True");  // the status line then says "Adverts are off"
    ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
    Step(3);
    auto* radar = engine().FindObjectOfType<RadarSystem>();
    ASSERT_TRUE(radar && radar->NavBG);
    const tg::GuiDrawItem *face = nullptr, *button = nullptr, *status = nullptr;
    for (const tg::GuiDrawItem& item : engine().system<tg::GuiSystem>()->drawList().items) {
        if (item.texture == radar->NavBG.get()) face = &item;
        if (item.widget == tg::GuiWidget::Button && item.text == "Advert") button = &item;
        if (item.text == "Adverts are off") status = &item;
    }
    ASSERT_TRUE(face && button && status) << "radar, button and status line drawn";
    EXPECT_FALSE(Overlap(button->rect, face->rect)) << "the button covers the radar";
    EXPECT_FALSE(Overlap(status->textBounds, face->rect))
        << "the status line ends at " << status->textBounds.y + status->textBounds.height << ", the radar starts at "
        << face->rect.y;
    EXPECT_GE(status->textBounds.x, 0.0f);
    EXPECT_LE(status->textBounds.x + status->textBounds.width, static_cast<float>(s.width));
    // The radar keeps its share of the screen: as the button and its words grow with the height, so does it.
    EXPECT_NEAR(face->rect.height / s.height, 180.0f / 720.0f, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RangeHud,
                         ::testing::Values(Size{1280, 720}, Size{854, 480}, Size{2400, 1080}, Size{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::testing
