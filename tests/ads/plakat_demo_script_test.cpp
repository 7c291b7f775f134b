/*
 * Runs the adverts component frame by frame and judges it by the status the adverts service
 * reports. A test usually creates the component, waits until its interstitial is loaded, calls
 * showAds and steps a frame before looking, since requests and removals show their result only
 * after a frame has run. Closing an advert starts the next load, which the later tests rely on.
 * The tests also share the component's single static instance, its showads flag and the stored
 * keys.
 */
#include "ads/plakat_demo_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_fixture.h"
#include "levels/ads_request.h"
#include "platform/ads/ads_overlay.h"
#include "platform/ads/ads_system.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted_input.h"
#include "shared/stored_keys.h"

namespace game {
namespace {

class PlakatDemoScriptTest : public testing::GameFixture {
protected:
    tg::HouseAds& service() { return engine().system<tg::AdsSystem>()->service(); }
    tg::AdsStatus status() { return service().status(); }

    // The ids are filled in after the component is added but before any frame runs. That is early
    // enough, because the service is initialised only in the first frame.
    PlakatDemoScript* MakeAds(const std::string& name = "Ads") {
        auto* ads = Make(name)->AddComponent<PlakatDemoScript>();
        ads->appId = "tallgrass-test";
        ads->intersitialId = "house-interstitial";
        ads->rewardId = "house-reward";
        return ads;
    }
    // Frames of dt until the instance's interstitial is loaded.
    bool WaitLoaded(float dt = kFrame) {
        // Looks the instance up again on each frame instead of keeping a pointer, so it copes with
        // there being none yet and follows whichever copy is the instance.
        return StepUntil([] { auto* i = PlakatDemoScript::Instance(); return i && i->interstitial->IsLoaded(); },
                         1000, dt);
    }
    // A tap on the overlay's close button (GUI space converted to the input's bottom-left origin).
    void TapClose() {
        // GUI space counts y downwards from the top and the input counts it upwards from the
        // bottom, hence the subtraction: on a screen 600 high, a button centred at y 30 is tapped
        // at 570.
        const tg::Rect close = tg::LayoutOverlay(screenWidth_, screenHeight_).close;
        tg::InputFrame down, up;
        down.mousePosition = up.mousePosition = {close.center().x, screenHeight_ - close.center().y};
        down.keys = {tg::Key::Mouse0};
        // Press and release are two separate input frames, so the three steps cover both and leave
        // one more for the result.
        input().Push(down);
        input().Push(up);
        Step(3);
    }
    // Counts the components alive in the engine, whichever of them is the instance, so a copy that
    // failed to go shows up here.
    int Copies() { return static_cast<int>(engine().FindObjectsOfType<PlakatDemoScript>().size()); }
};

class ShowAdsTiming : public PlakatDemoScriptTest, public ::testing::WithParamInterface<float> {};

// An early request is not remembered: it makes sure a load is running, and only a second call
// after the load has finished shows the advert.
TEST_P(ShowAdsTiming, WithNothingLoadedShowsNothingAndStartsALoadThenALaterCallShows) {
    const float dt = GetParam();
    PlakatDemoScript* ads = MakeAds();
    ads->interstitial->Show();  // nothing loaded yet
    ads->showAds();
    Step(1, dt);
    EXPECT_FALSE(status().showing);
    EXPECT_TRUE(status().loading);
    ASSERT_TRUE(WaitLoaded(dt));
    ads->showAds();
    Step(1, dt);
    EXPECT_TRUE(status().showing);
}

// At 60 frames a second the 1.5 s load spans about 90 frames, at 10 a second about 15; the
// behaviour must be the same for both.
INSTANTIATE_TEST_SUITE_P(FrameTimes, ShowAdsTiming, ::testing::Values(1.0f / 60.0f, 1.0f / 10.0f));

TEST_F(PlakatDemoScriptTest, AShowAdsCallWhileTheLoadRunsDoesNotRestartIt) {
    PlakatDemoScript* ads = MakeAds();
    Step(60);  // 1 s of the 1.5 s load
    ads->showAds();
    // 60 + 35 = 95 frames, about 1.58 s, just past the end of the first load. Had the call at 1 s
    // restarted it, it would need until about 2.5 s and not be ready here.
    Step(35);
    EXPECT_TRUE(ads->interstitial->IsLoaded());
}

TEST_F(PlakatDemoScriptTest, TheFirstRunInitialisesTheServiceWithTheAppId) {
    MakeAds();
    EXPECT_FALSE(status().initialized);
    Step();
    EXPECT_TRUE(status().initialized);
}

TEST_F(PlakatDemoScriptTest, TheRewardedVideoIsLoadedAtCreationAndNothingShowsIt) {
    PlakatDemoScript* ads = MakeAds();
    ASSERT_NE(ads->rewardBasedVideo, nullptr);
    // Two seconds, longer than a load takes, so an advert that showed itself once ready would have
    // been counted.
    Step(120);
    EXPECT_TRUE(ads->rewardBasedVideo->IsLoaded());
    EXPECT_EQ(status().shownCount, 0);
}

TEST_F(PlakatDemoScriptTest, ClosingTheAdvertLoadsTheNextOneAndTheGameCarriesOn) {
    PlakatDemoScript* ads = MakeAds();
    ASSERT_TRUE(WaitLoaded());
    ads->showAds();
    Step();
    ASSERT_TRUE(status().showing);
    TapClose();
    EXPECT_FALSE(status().showing);
    // Either answer will do, as the new load may be running or already done by the time the tap's
    // frames have passed.
    EXPECT_TRUE(ads->interstitial->IsLoaded() || status().loading);  // the closed handler asked again
    ASSERT_TRUE(WaitLoaded());
}

TEST_F(PlakatDemoScriptTest, PausingNeverShowsAnAdvertAndStoresPauseOneFrameLater) {
    MakeAds();
    ASSERT_TRUE(WaitLoaded());
    // Despite its name, this flag shows nothing. The next frame takes it as a pause: it stores 1
    // under the Pause key and clears the flag, so one setting counts once.
    PlakatDemoScriptShared::showads = true;
    EXPECT_EQ(store().GetInt(keys::Pause), 0);
    Step();
    EXPECT_EQ(store().GetInt(keys::Pause), 1);
    EXPECT_FALSE(PlakatDemoScriptShared::showads);
    // An advert is loaded and ready all this while, so its absence is down to the pause path and
    // not to a lack of anything to show.
    Step(10);
    EXPECT_FALSE(status().showing);
    EXPECT_EQ(status().shownCount, 0);
}

TEST_F(PlakatDemoScriptTest, TheCapRefusesASecondAdvertWithinThirtySeconds) {
    PlakatDemoScript* ads = MakeAds();
    ASSERT_TRUE(WaitLoaded());
    ads->showAds();
    Step();
    TapClose();
    ASSERT_TRUE(WaitLoaded());
    // With the 1.5 s load before it, this call comes roughly 11.5 s after the closing, inside the
    // cap. The further 20 s below bring the next one to about 31.5 s, just outside it.
    Step(60 * 10);  // well inside 30 s of the closing
    ads->showAds();
    Step();
    EXPECT_FALSE(status().showing);
    EXPECT_TRUE(ads->interstitial->IsLoaded());  // kept for the next chance
    Step(60 * 20);
    ads->showAds();
    Step();
    EXPECT_TRUE(status().showing);
}

// The mend: a copy created while no instance lives becomes the instance; only later copies go.
TEST_F(PlakatDemoScriptTest, TwoCopiesInTheFirstSceneLeaveOneInstanceNotNone) {
    PlakatDemoScript* first = MakeAds("Ads A");
    MakeAds("Ads B");
    // The surplus copy is removed during the frame, so the count is right only after this step.
    Step();
    EXPECT_EQ(PlakatDemoScript::Instance(), first);
    EXPECT_EQ(Copies(), 1);
    ASSERT_TRUE(WaitLoaded());
    first->showAds();
    Step();
    EXPECT_TRUE(status().showing);
}

TEST_F(PlakatDemoScriptTest, ALaterCopyGoesAndTheInstanceKeepsItsLoadedAdvert) {
    PlakatDemoScript* first = MakeAds();
    ASSERT_TRUE(WaitLoaded());
    // Kept to compare with afterwards: the instance must still hold this very advert, not a
    // freshly requested one.
    auto advert = first->interstitial;
    MakeAds("Ads in a later scene");
    Step();
    EXPECT_EQ(PlakatDemoScript::Instance(), first);
    EXPECT_EQ(Copies(), 1);
    EXPECT_EQ(first->interstitial, advert);
    EXPECT_TRUE(advert->IsLoaded());
}

// The level controllers reach the component by its name and the method's ("showAds"), not its type.
TEST_F(PlakatDemoScriptTest, ShowAdsIsCallableByNameAndAStrayCopyAsksTheInstance) {
    PlakatDemoScript* first = MakeAds();
    ASSERT_TRUE(WaitLoaded());
    PlakatDemoScript* stray = MakeAds("Ads in a later scene");  // goes at the end of this frame
    // The call has to come before the step, while the stray still exists; its request must reach
    // the advert the instance has loaded.
    EXPECT_TRUE(engine().CallMethod(stray, "showAds"));
    Step();
    EXPECT_TRUE(status().showing);
    EXPECT_EQ(PlakatDemoScript::Instance(), first);
}

TEST_F(PlakatDemoScriptTest, TheLevelsRequestReachesTheInstance) {
    // The return value tells whether a component was there to ask, so the same call gives true
    // once one exists.
    EXPECT_FALSE(RequestInterstitial(engine()));  // no ads component: nothing happens
    MakeAds();
    ASSERT_TRUE(WaitLoaded());
    EXPECT_TRUE(RequestInterstitial(engine()));
    Step();
    EXPECT_TRUE(status().showing);
}

TEST_F(PlakatDemoScriptTest, BeforeAnyInstanceExistsThereIsNone) {
    EXPECT_EQ(PlakatDemoScript::Instance(), nullptr);
    Step();
    EXPECT_EQ(status().shownCount, 0);
}

TEST_F(PlakatDemoScriptTest, AnInstanceThatIsGoneMakesRoomForANewOne) {
    PlakatDemoScript* first = MakeAds();
    Step();
    engine().Destroy(first->gameObject());
    // Destruction is completed by the frame. Only then does the instance read as null, leaving the
    // place free for the next component.
    Step();
    EXPECT_EQ(PlakatDemoScript::Instance(), nullptr);
    PlakatDemoScript* second = MakeAds();
    Step();
    EXPECT_EQ(PlakatDemoScript::Instance(), second);
    ASSERT_TRUE(WaitLoaded());
}

TEST_F(PlakatDemoScriptTest, WithAdvertsSwitchedOffTheGamePlaysTheSameAndNothingShows) {
    // Set before the component exists, so the switch already holds when the service is
    // initialised.
    store().SetString(tg::kNoAdsKey, "True");
    PlakatDemoScript* ads = MakeAds();
    // Five tries 2 s apart, each longer than a load takes, so nothing showing cannot be blamed on
    // a load still under way.
    for (int i = 0; i < 5; ++i) {
        Step(120);
        ads->showAds();
    }
    Step();
    EXPECT_FALSE(status().showing);
    EXPECT_FALSE(ads->interstitial->IsLoaded());
    EXPECT_TRUE(status().switchedOff);
}

}  // namespace
}  // namespace game
