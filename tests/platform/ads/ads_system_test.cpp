/*
 * Runs the advert overlay on a headless engine above a small probe game and checks how the two
 * share input, sound and drawing. Most tests bring an advert up, queue pointer, finger or key
 * input, and then step frames, since queued input takes effect only as frames run. The probe
 * counts what still reaches the game, and the ads service tells whether the advert is showing. The
 * counts are cleared once the advert is up, so a count of zero afterwards means that the overlay
 * kept the input to itself.
 */
#include "platform/ads/ads_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gui_test_support.h"

namespace tg {
namespace {

// What the game below the overlay saw of the input, frame by frame.
struct Seen {
    int updates = 0, mousePresses = 0, touchesSeen = 0, canceledTouches = 0, escapes = 0, guiClicks = 0, keysHeldFrames = 0;
};
// The counters sit in a base of their own so that they can be reset together without touching the
// Behaviour part of the component.
struct GameProbe : Behaviour, Seen {
    void Update() override {
        const InputState& in = engine().input();
        ++updates;
        mousePresses += in.GetMouseButtonDown(0);
        escapes += in.GetKeyDown(Key::Escape);
        keysHeldFrames += in.anyKey();
        for (const Touch& t : in.touches) {
            ++touchesSeen;
            // A canceled touch is counted in touchesSeen as well, so the two counters overlap.
            canceledTouches += t.phase == TouchPhase::Canceled;
        }
    }
    void OnGUI() override {
        const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
        // The button fills the whole screen, so a click that leaks through to the game's GUI is
        // counted wherever it lands.
        guiClicks += GUI::Button(Rect(0, 0, W, H), "under the advert");
    }
};

class AdsSystemTest : public ::testing::Test {
protected:
    // The engine owns the system and the probe; the fixture keeps plain pointers to them, valid as
    // long as the harness lives.
    AdsSystemTest() {
        ads = h.engine().AddSystem(std::make_unique<AdsSystem>(h.engine()));
        ads->holdSound = [this](bool held) { soundHeld = held; };
        game = h.engine().CreateGameObject("game")->AddComponent<GameProbe>();
    }
    HouseAds& service() { return ads->service(); }
    // The tests aim their clicks with this layout, so its size has to match the harness's screen
    // or they would miss the buttons.
    OverlayLayout layout() const { return LayoutOverlay(1280, 720); }

    // Loads an interstitial and shows it; the advert covers the screen from the next frame on.
    void ShowAdvert(float dt = 1.0f / 60.0f) {
        // A repeated call reuses the advert, so the close handler is subscribed once and
        // closedEvents goes up by one per close.
        if (!ad) {
            ad = service().CreateInterstitial("test");
            ad->OnAdClosed.Subscribe(nullptr, [this](auto&, auto&) {
                ++closedEvents;
                closedAfterUpdates = game->updates;
            });
        }
        ad->LoadAd(AdRequest::Default());
        // Loading advances with the frames, so the engine is stepped until the advert is ready;
        // the limit keeps a load that never finishes from hanging the test.
        for (int i = 0; i < 1000 && !ad->IsLoaded(); ++i) h.engine().Step(dt);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        ASSERT_TRUE(service().status().showing);
        // The cast picks out the counters, so the frames spent loading do not count in the checks
        // that follow.
        static_cast<Seen&>(*game) = Seen{};
    }
    void Frame(float dt = 1.0f / 60.0f) { h.engine().Step(dt); }

    testing::GuiHarness h;
    AdsSystem* ads = nullptr;
    GameProbe* game = nullptr;
    std::shared_ptr<InterstitialAd> ad;
    bool soundHeld = false;
    int closedEvents = 0;
    int closedAfterUpdates = -1;
};

TEST_F(AdsSystemTest, TheServiceIsTheEnginesAdsService) {
    EXPECT_EQ(AdsService::Of(h.engine()), static_cast<AdsService*>(&service()));
    EXPECT_EQ(h.engine().service<AdsService>(), static_cast<AdsService*>(&service()));
}

// The parameter is the frame time in seconds. The slow case of a tenth of a second checks that
// closing depends on the press and release, not on how long the advert has been up.
class CloseTap : public AdsSystemTest, public ::testing::WithParamInterface<float> {};

TEST_P(CloseTap, TheFirstTapOnTheCloseButtonClosesItFromTheFirstFrame) {
    const float dt = GetParam();
    ShowAdvert(dt);
    h.pointer().Click(layout().close.center());  // pressed in the advert's first frame
    Frame(dt);
    EXPECT_TRUE(service().status().showing);
    Frame(dt);
    EXPECT_FALSE(service().status().showing);
    EXPECT_EQ(closedEvents, 1);
    // The first frame brings the probe to 1 update, the handler stores that 1, and the closing
    // frame's own update then makes it 2.
    EXPECT_EQ(closedAfterUpdates, game->updates - 1);  // raised at the start of the closing frame
    Frame(dt);
    EXPECT_EQ(game->mousePresses, 0);
    EXPECT_EQ(game->guiClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CloseTap, ::testing::Values(1.0f / 60.0f, 1.0f / 10.0f));

TEST_F(AdsSystemTest, ATapWhileAnAdvertShowsReachesNothingBelowIt) {
    ShowAdvert();
    const Vector2 elsewhere(200, 600);
    for (int i = 0; i < 3; ++i) h.pointer().Click(elsewhere);
    h.pointer().Tap(elsewhere, elsewhere, 3);
    // The three clicks take two frames apiece, which leaves four for the finger tap, so the whole
    // queue is played before the counts are read.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(service().status().showing);  // a tap beside the close button does not close it
    EXPECT_EQ(game->mousePresses, 0);
    EXPECT_EQ(game->touchesSeen, 0);
    EXPECT_EQ(game->guiClicks, 0);
    EXPECT_EQ(game->keysHeldFrames, 0);
}

TEST_F(AdsSystemTest, APressThatStartsOnTheCloseButtonButEndsElsewhereDoesNotClose) {
    ShowAdvert();
    // The second argument is where the button is released. Closing needs both the press and the
    // release on the close button.
    h.pointer().Click(layout().close.center(), Vector2(300, 300));
    Frame();
    Frame();
    EXPECT_TRUE(service().status().showing);
}

// Android's back arrow arrives as Escape (the SDL backend maps it).
TEST_F(AdsSystemTest, EscapeClosesTheAdvertAndNeverReachesTheGame) {
    ShowAdvert();
    InputFrame down;
    down.keys = {Key::Escape};
    down.mousePosition = {-1000, -1000};
    // The key is down in frames 1 to 5 and up in frame 6. The advert is gone by frame 3, so at
    // least frames 4 and 5 hold the key with no advert showing, and the game must not see it then
    // either.
    for (int i = 0; i < 5; ++i) h.input().Push(down);  // held across the closing and beyond
    h.input().Push(InputFrame{{}, {}, {}, {-1000, -1000}});
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(service().status().showing);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(game->escapes, 0);
    EXPECT_EQ(game->keysHeldFrames, 0);  // the key stayed hidden until it was let go
    // The next press is the game's again.
    h.input().Push(down);
    Frame();
    EXPECT_EQ(game->escapes, 1);
}

TEST_F(AdsSystemTest, AFingerTapOnTheCloseButtonClosesAndTheGameSeesNoneOfIt) {
    ShowAdvert();
    h.pointer().Tap(layout().close.center(), layout().close.center(), 7);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(service().status().showing);
    EXPECT_EQ(game->touchesSeen, 0);
}

TEST_F(AdsSystemTest, AFingerTheGameFollowedIsCanceledOnceWhenTheAdvertAppears) {
    // ShowAdvert is not used here, because the finger has to reach the game before the advert
    // covers it, and the helper would clear that count.
    ad = service().CreateInterstitial("test");
    ad->LoadAd(AdRequest::Default());
    for (int i = 0; i < 200 && !ad->IsLoaded(); ++i) Frame();
    const Vector2 at(300, 400);
    h.pointer().Finger(at, TouchPhase::Began, 2);
    Frame();
    EXPECT_EQ(game->touchesSeen, 1);
    ad->Show();
    for (int i = 0; i < 3; ++i) h.pointer().Finger(at, TouchPhase::Moved, 2);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(game->canceledTouches, 1);
    // One touch from the Began frame and one Canceled in place of the first Moved; the other two
    // Moved frames are hidden.
    EXPECT_EQ(game->touchesSeen, 2);  // the cancel, then nothing
}

// The service is closed directly, without input. A frame runs before each check, because the
// system passes the sound state on as the engine steps.
TEST_F(AdsSystemTest, SoundHoldsWhileTheAdvertShows) {
    Frame();
    EXPECT_FALSE(soundHeld);
    ShowAdvert();
    Frame();
    EXPECT_TRUE(soundHeld);
    service().Close();
    Frame();
    EXPECT_FALSE(soundHeld);
}

TEST_F(AdsSystemTest, TheOverlayDrawsAboveEveryGuiLayer) {
    // A lower depth is drawn later and so nearer the viewer. This box takes a very low one, and
    // the overlay still has to come after it.
    auto* top = h.Add([] {
        GUI::depth = -500000;  // a component that wants to be on top of everything
        GUI::Box(Rect(0, 0, 100, 100), "mine");
    });
    (void)top;
    ShowAdvert();
    Frame();
    const GuiDrawList& list = h.list();
    ASSERT_FALSE(list.quads.empty());
    EXPECT_EQ(list.quads.back().depth, kAdsOverlayDepth);  // drawn last, so on top
    bool closeDrawn = false;
    for (const GuiDrawItem& item : list.items)
        closeDrawn |= item.widget == GuiWidget::Button && item.rect.center() == layout().close.center();
    EXPECT_TRUE(closeDrawn);
}

TEST_F(AdsSystemTest, NoOverlayIsDrawnWhileNoAdvertShows) {
    Frame();
    for (const GuiQuad& q : h.list().quads) EXPECT_NE(q.depth, kAdsOverlayDepth);
}

TEST_F(AdsSystemTest, SkipAppearsAfterTheCountdownAndThenClosesTheAdvertToo) {
    ShowAdvert();
    // Finds the skip label by the corner of its rectangle, since its text changes during the
    // countdown. The result is empty when nothing is drawn there.
    auto skipText = [this] {
        for (const GuiDrawItem& item : h.list().items)
            if (item.rect.x == layout().skip.x && item.rect.y == layout().skip.y) return item.text;
        return std::string();
    };
    Frame();
    EXPECT_EQ(skipText(), "Skip in 3");
    h.pointer().Click(layout().skip.center());
    Frame();
    Frame();
    EXPECT_TRUE(service().status().showing);  // not yet
    // These are 180 frames of a sixtieth of a second, three seconds on top of the frames already
    // run, which takes the countdown past its end.
    for (int i = 0; i < 3 * 60; ++i) Frame();
    EXPECT_EQ(skipText(), "Skip");
    h.pointer().Click(layout().skip.center());
    Frame();
    Frame();
    EXPECT_FALSE(service().status().showing);
}

TEST_F(AdsSystemTest, LoadsRunOnRealTimeSoAPausedGameStillGetsItsAdvert) {
    // With a time scale of 0 the game's clock stands still, so the load can finish only if it
    // counts unscaled time. The loop gives it two seconds of that.
    h.engine().time().timeScale = 0.0f;
    ad = service().CreateInterstitial("test");
    ad->LoadAd(AdRequest::Default());
    for (int i = 0; i < 2 * 60; ++i) Frame();
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsSystemTest, TheCloseButtonIsALargeTargetOnEveryScreen) {
    for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2400, 1080}, std::pair{320, 240}}) {
        const OverlayLayout l = LayoutOverlay(w, hgt);
        // For a height of 720 the button must be at least 57.6 pixels high, and for 240 at least
        // 19.2.
        EXPECT_GE(l.close.height, 0.08f * hgt) << w << "x" << hgt;
        EXPECT_GE(l.close.x, 0.0f);
        EXPECT_LE(l.close.xMax(), static_cast<float>(w));
        EXPECT_GE(l.close.y, 0.0f);
        // Two rectangles are apart when one lies wholly to one side of the other, and touching
        // edges still pass. This keeps a tap on the picture from landing on the close button.
        const bool apart = l.picture.xMax() <= l.close.x || l.close.xMax() <= l.picture.x ||
                           l.picture.yMax() <= l.close.y || l.close.yMax() <= l.picture.y;
        EXPECT_TRUE(apart) << w << "x" << hgt;
    }
}

}  // namespace
}  // namespace tg
