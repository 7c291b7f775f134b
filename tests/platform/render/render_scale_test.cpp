/*
 * Checks how the render scale is cleaned up, read from text, chosen between command line and
 * store, and turned into a pixel size. The same limits, 0.5 to 1, hold at each of these stages, so
 * out-of-range numbers are pulled in while unusable ones fall back to 1 or are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/render_scale.h"
#include "platform/store/store.h"

namespace tg {
namespace {

TEST(RenderScale, ClampsIntoItsRangeAndTakesOneForWhatIsNoNumber) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    };
    // Infinities count as no number rather than as very large or small ones: negative infinity
    // gives 1, not the lower limit 0.5.
    for (Case c : {Case{0.75f, 0.75f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{0.3f, 0.5f}, Case{-2.0f, 0.5f},
                   Case{1.7f, 1.0f}, Case{std::nanf(""), 1.0f}, Case{inf, 1.0f}, Case{-inf, 1.0f}})
        EXPECT_FLOAT_EQ(ClampRenderScale(c.in), c.out) << c.in;
}

TEST(RenderScale, ParsesDecimalTextOnly) {
    struct Case {
        const char* text;
        // The marker cannot clash with a real result, as those are never below 0.5. Parsed numbers
        // come back already clamped, so "0.2" gives 0.5.
        float out;  // -1: not a number
    };
    for (Case c : {Case{"0.75", 0.75f}, Case{"1", 1.0f}, Case{".6", 0.6f}, Case{"0.2", 0.5f}, Case{"3", 1.0f},
                   Case{"", -1}, Case{"abc", -1}, Case{"0.7x", -1}, Case{" 0.7", -1}, Case{"nan", -1},
                   Case{"inf", -1}, Case{"1e40", -1}}) {
        auto v = ParseRenderScale(c.text);
        if (c.out < 0)
            EXPECT_FALSE(v) << c.text;
        else
            EXPECT_FLOAT_EQ(v.value_or(-1), c.out) << c.text;
    }
}

TEST(RenderScale, TheCommandLineWinsThenTheStoreThenOne) {
    auto store = OpenMemoryStore();
    // A first argument of 0 stands for no scale given on the command line, so the store is asked
    // next. A null store is allowed and gives 1.
    EXPECT_FLOAT_EQ(ChosenRenderScale(0, store.get()), 1.0f);  // nothing stored
    EXPECT_FLOAT_EQ(ChosenRenderScale(0, nullptr), 1.0f);
    struct Case {
        const char* stored;
        float out;
    };
    for (Case c : {Case{"0.6", 0.6f}, Case{"0.1", 0.5f}, Case{"2.5", 1.0f}, Case{"half", 1.0f}, Case{"nan", 1.0f},
                   Case{"", 1.0f}}) {
        // Each write replaces the value before it under the same key. Text that does not parse
        // gives 1, while a number out of range is clamped.
        store->SetString(kRenderScaleKey, c.stored);
        EXPECT_FLOAT_EQ(ChosenRenderScale(0, store.get()), c.out) << c.stored;
    }
    store->SetString(kRenderScaleKey, "0.6");
    // The stored 0.6 is still there and loses to the command line, whose own value is clamped too:
    // 0.2 becomes 0.5.
    EXPECT_FLOAT_EQ(ChosenRenderScale(0.8f, store.get()), 0.8f);
    EXPECT_FLOAT_EQ(ChosenRenderScale(0.2f, store.get()), 0.5f);
    // A whole number written as an int value reads as that number, clamped.
    store->SetInt(kRenderScaleKey, 1);
    EXPECT_FLOAT_EQ(ChosenRenderScale(0, store.get()), 1.0f);
    store->SetInt(kRenderScaleKey, -3);
    EXPECT_FLOAT_EQ(ChosenRenderScale(0, store.get()), 0.5f);
}

TEST(RenderScale, TheSmallPictureIsTheDrawableTimesTheScaleRounded) {
    struct Case {
        int w, h;
        float scale;
        int sw, sh;
    };
    for (Case c : {Case{1280, 720, 1.0f, 1280, 720}, Case{1280, 720, 0.5f, 640, 360}, Case{1280, 720, 0.75f, 960, 540},
                   Case{1281, 721, 0.5f, 641, 361}, Case{1280, 720, 0.1f, 640, 360}, Case{1280, 720, 9.0f, 1280, 720},
                   Case{1, 1, 0.5f, 1, 1}, Case{0, 0, 0.5f, 1, 1}, Case{1920, 1080, std::nanf(""), 1920, 1080}}) {
        // Halves round up: 1281 * 0.5 = 640.5 gives 641. The scale is clamped first, so 0.1 acts
        // as 0.5, and neither side drops below 1, even for an empty drawable.
        const PixelSize s = ScaledSize(c.w, c.h, c.scale);
        EXPECT_EQ(s.width, c.sw) << c.w << "x" << c.h << " at " << c.scale;
        EXPECT_EQ(s.height, c.sh) << c.w << "x" << c.h << " at " << c.scale;
    }
}

}  // namespace
}  // namespace tg
