/*
 * Checks how the frame rate and the render scale are settled from several sources.
 * PlayerFrameRateCap picks the player's cap from the command line, the store or the display, and
 * EffectiveFrameRate then bounds the game's own request by such a cap. ParseOptions supplies the
 * command line values and refuses bad ones with a message.
 */
#include "platform/app/frame_cap.h"

#include <gtest/gtest.h>

#include "platform/app/options.h"
#include "platform/store/store.h"

namespace tg {
namespace {

TEST(FrameCap, ThePlayersCapBoundsWhatTheGameAsksFor) {
    // A cap of 0 means no bound, so 45 under 0 stays 45, while a request of 0 takes the cap
    // itself.
    const struct {
        int requested, cap, expected;
    } cases[] = {
        {kUncappedRate, 60, 60},  // the look controller asks for no cap: the display's rate holds
        {kUncappedRate, 30, 30}, {0, 60, 60},   {30, 60, 30},
        {120, 60, 60},           {90, 144, 90}, {kUncappedRate, 0, kUncappedRate},
        {45, 0, 45},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EffectiveFrameRate(c.requested, c.cap), c.expected) << c.requested << " under " << c.cap;
}

TEST(FrameCap, CommandLineOverStoredChoiceOverTheDisplay) {
    auto store = OpenMemoryStore();
    // The first argument is the command line value, where -1 means none was given; the store is
    // still empty, so the display's 75 holds.
    EXPECT_EQ(PlayerFrameRateCap(-1, store.get(), 75), 75);
    EXPECT_EQ(PlayerFrameRateCap(-1, store.get(), 0), 60) << "a display rate that cannot be read";
    store->SetString(kFrameRateCapKey, "30");
    EXPECT_EQ(PlayerFrameRateCap(-1, store.get(), 75), 30);
    store->SetString(kFrameRateCapKey, "144");  // not a choice the game offers
    EXPECT_EQ(PlayerFrameRateCap(-1, store.get(), 75), 75);
    // A stored 0 is a real choice of no cap, unlike an empty store, so it must not fall through to
    // the display's 75.
    store->SetString(kFrameRateCapKey, "0");
    EXPECT_EQ(PlayerFrameRateCap(-1, store.get(), 75), 0);
    EXPECT_EQ(PlayerFrameRateCap(60, store.get(), 75), 60);

    std::string error;
    auto o = ParseOptions({"--fps-cap", "0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->fpsCap, 0);
    EXPECT_FALSE(ParseOptions({"--fps-cap", "45"}, error));
    EXPECT_EQ(error, "--fps-cap must be 30, 60 or 0 (no cap), not '45'");
}

TEST(RenderScaleOption, TakesANumberClampedIntoRangeAndRefusesText) {
    struct Case {
        const char* value;
        float scale;  // -1: refused
    };
    // Numbers out of range are clamped, 0.2 up to 0.5 and 4 down to 1, but "nan" is refused like
    // plain text.
    for (Case c : {Case{"0.75", 0.75f}, Case{"0.2", 0.5f}, Case{"4", 1.0f}, Case{"big", -1}, Case{"nan", -1}}) {
        std::string error;
        auto o = ParseOptions({"--render-scale", c.value}, error);
        if (c.scale < 0) {
            EXPECT_FALSE(o) << c.value;
            EXPECT_EQ(error, std::string("--render-scale needs a number from 0.5 to 1, not '") + c.value + "'");
        } else {
            ASSERT_TRUE(o) << c.value << ": " << error;
            EXPECT_FLOAT_EQ(o->renderScale, c.scale) << c.value;
        }
    }
    std::string error;
    EXPECT_FLOAT_EQ(ParseOptions({}, error)->renderScale, 0.0f);  // none given: the stored choice decides
}

}  // namespace
}  // namespace tg
