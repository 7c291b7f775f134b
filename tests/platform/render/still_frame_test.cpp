// Whether a still frame may be left out: only when everything says the window already shows it; each
// reason alone draws.
#include "platform/render/still_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tg {
namespace {

// A paused frame with nothing changed since the frame on screen.
StillFrame Quiet() {
    StillFrame f;
    f.skipping = f.presenter = f.shown = f.timeStands = f.sceneKept = f.sameSize = true;
    f.capture = f.handCamera = false;
    f.sameGui = true;
    return f;
}

TEST(StillFrame, AQuietPausedFrameIsLeftOut) { EXPECT_EQ(WhyDrawn(Quiet()), nullptr); }

TEST(StillFrame, EachReasonAloneDraws) {
    struct Case {
        const char* what;
        std::function<void(StillFrame&)> change;
        std::string why;
    };
    const Case cases[] = {
        {"the GUI changed (a hover, a click)", [](StillFrame& f) { f.sameGui = false; }, "gui"},
        {"a camera drawn by hand refreshed", [](StillFrame& f) { f.handCamera = true; }, "hand camera"},
        {"a capture is pending", [](StillFrame& f) { f.capture = true; }, "capture"},
        {"the window was exposed", [](StillFrame& f) { f.shown = false; }, "window to redraw"},
        {"the drawable changed size", [](StillFrame& f) { f.sameSize = false; }, "size"},
        {"the scene changed", [](StillFrame& f) { f.sceneKept = false; }, "scene"},
        {"game time runs again (resumed)", [](StillFrame& f) { f.timeStands = false; }, "time runs"},
        {"nobody holds the swap", [](StillFrame& f) { f.presenter = false; }, "no swap held"},
        {"leaving out is off", [](StillFrame& f) { f.skipping = false; }, "not left out (TALLGRASS_KEEP_SCENE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillFrame f = Quiet();
        c.change(f);
        const char* why = WhyDrawn(f);
        ASSERT_NE(why, nullptr);
        EXPECT_EQ(std::string(why), c.why);
    }
}

}  // namespace
}  // namespace tg
