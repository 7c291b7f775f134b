/*
 * Drives the house advert service through loading, showing and closing, on a memory store and a
 * clock moved by hand, so no test waits for real time. Loads finish and events are raised at a
 * frame start: a test asks for a load, runs frames until it is done, shows, closes, and runs one
 * more frame to see the closed event. Show is refused while nothing is loaded, while another
 * advert is up, and until the cap time since the last closing has passed. The tests vary the
 * advert list, the stored no-ads value, the service's switches and the frame length.
 */
#include "platform/ads/house_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace tg {
namespace {

// A service on a hand-driven clock: each Frame() moves real time on by dt and runs the frame start.
struct Ads {
    // Declared before the service, which gets a plain pointer to it: members are destroyed in
    // reverse order, so the store outlives its user.
    std::unique_ptr<Store> store = OpenMemoryStore();
    // Points into the clock that the service owns, so it is good only as long as ads is.
    ManualAdsClock* clock = nullptr;
    std::unique_ptr<HouseAds> ads;
    LogCapture previous;
    std::vector<std::string> log;

    // The default is one advert with no picture and no painter. The service is handed a callable
    // that returns a copy of the list, not the list itself.
    explicit Ads(std::vector<HouseAdvert> adverts = {{"Stags at dawn", "Meadow hunt", nullptr}}) {
        auto c = std::make_unique<ManualAdsClock>();
        clock = c.get();
        ads = std::make_unique<HouseAds>(store.get(), std::move(c), [adverts] { return adverts; });
        // Set last, so lines logged while the service is built are not in log. The callback holds
        // this, so an Ads must stay where it was made.
        previous = SetLogCapture([this](std::string_view line) { log.emplace_back(line); });
    }
    // Runs before the members are destroyed, so no line can arrive in a log that is already gone.
    ~Ads() { SetLogCapture(previous); }

    void Frame(double dt = 1.0 / 60.0) {
        // Time moves first, so the frame start already sees the time that includes dt.
        clock->Advance(dt);
        ads->FrameStart();
    }
    // Runs frames of dt until the advert is loaded; the real time that took.
    double LoadFully(InterstitialAd& ad, double dt = 1.0 / 60.0) {
        const double start = clock->Now();
        ad.LoadAd(AdRequest::Default());
        // The limit ends the loop for a load that can never finish, such as one with adverts
        // switched off; callers check IsLoaded for themselves. Such a call still moves the clock
        // on by 10000 frames, about 167 s at 1/60 s.
        for (int i = 0; i < 10000 && !ad.IsLoaded(); ++i) Frame(dt);
        return clock->Now() - start;
    }
};

class LoadTiming : public ::testing::TestWithParam<double> {};

TEST_P(LoadTiming, AnAdvertIsNotLoadedRightAwayButAfterTheLoadDelayInRealTime) {
    const double dt = GetParam();
    Ads a;
    auto ad = a.ads->CreateInterstitial("house-interstitial");
    int loadedEvents = 0;
    ad->OnAdLoaded.Subscribe(nullptr, [&](auto&, auto&) { ++loadedEvents; });

    ad->LoadAd(AdRequest::Default());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(a.ads->status().loading);
    double waited = 0;
    // Runs only the frames that end before the delay is up. The 1e-9 keeps rounding in the summed
    // dt from letting in a frame that in fact reaches the delay.
    while (waited + dt < a.ads->settings.loadSeconds - 1e-9) {
        a.Frame(dt);
        waited += dt;
        ASSERT_FALSE(ad->IsLoaded()) << "after " << waited << " s";
    }
    EXPECT_EQ(loadedEvents, 0);
    // The first frame here reaches the delay; the second is allowed for a clock sum that falls a
    // hair short of it.
    for (int i = 0; i < 2 && !ad->IsLoaded(); ++i) a.Frame(dt);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loadedEvents, 1);  // raised in the frame start that finished the load
    EXPECT_TRUE(a.ads->status().loaded);
    EXPECT_FALSE(a.ads->status().loading);
}

// From 60 down to 2 frames a second, so a delay counted in frames instead of seconds would fail.
INSTANTIATE_TEST_SUITE_P(FrameTimes, LoadTiming, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 10.0, 0.5));

TEST(HouseAds, ShowWithNothingLoadedIsANoOp) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    ad->Show();
    EXPECT_FALSE(a.ads->status().showing);
    ad->LoadAd(AdRequest::Default());
    ad->Show();  // still loading
    a.Frame();
    EXPECT_FALSE(a.ads->status().showing);
    EXPECT_EQ(a.ads->status().shownCount, 0);
}

TEST(HouseAds, ShowingUsesTheAdvertUpAndClosingRaisesClosedAtTheNextFrameStart) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    int closed = 0;
    ad->OnAdClosed.Subscribe(nullptr, [&](auto&, auto&) { ++closed; });
    a.LoadFully(*ad);

    ad->Show();
    ASSERT_NE(a.ads->shown(), nullptr);
    EXPECT_EQ(a.ads->shown()->advert.headline, "Stags at dawn");
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(a.ads->status().showing);
    // A frame with the advert still up must not raise the closed event; only Close may lead to it.
    a.Frame();
    EXPECT_EQ(closed, 0);

    a.ads->Close();
    EXPECT_EQ(a.ads->shown(), nullptr);
    EXPECT_EQ(closed, 0);  // never inside the caller's phase
    a.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad->IsLoaded());  // a shown advert needs a new load
    EXPECT_EQ(a.ads->status().shownCount, 1);
}

TEST(HouseAds, AClosedHandlerThatLoadsAgainGetsTheNextAdvertInALaterFrame) {
    Ads a({{"One", "", nullptr}, {"Two", "", nullptr}});
    auto ad = a.ads->CreateInterstitial("i");
    ad->OnAdClosed.Subscribe(nullptr, [&](InterstitialAd& s, auto&) { s.LoadAd(AdRequest::Default()); });
    a.LoadFully(*ad);
    ad->Show();
    a.ads->Close();
    // This frame start raises the closed event, and the handler calls LoadAd from inside it. The
    // new load has its own delay to wait out, so it cannot finish in the same frame.
    a.Frame();
    EXPECT_TRUE(a.ads->status().loading);
    EXPECT_FALSE(ad->IsLoaded());
    a.Frame(a.ads->settings.loadSeconds);
    ASSERT_TRUE(ad->IsLoaded());
    // Moving on by the full cap makes the second Show allowed however short the load delay is.
    a.clock->Advance(a.ads->settings.capSeconds);
    ad->Show();
    ASSERT_NE(a.ads->shown(), nullptr);
    EXPECT_EQ(a.ads->shown()->advert.headline, "Two");  // the adverts take turns
}

TEST(HouseAds, EachPictureIsPaintedWhenItsAdvertFirstLoadsAndOnlyOnce) {
    // Shared between the painters because they are copied along with the advert list; all copies
    // count into the same two numbers.
    auto painted = std::make_shared<std::vector<int>>(2, 0);
    auto painter = [painted](int i) {
        return [painted, i] {
            ++(*painted)[i];
            // No picture comes back, so a painter that returned nothing must still count as having
            // run.
            return std::shared_ptr<Texture>();
        };
    };
    Ads a({{"One", "", nullptr, painter(0)}, {"Two", "", nullptr, painter(1)}});
    auto ad = a.ads->CreateInterstitial("i");
    a.LoadFully(*ad);
    EXPECT_EQ(*painted, (std::vector<int>{1, 0}));
    // The first load took One, so the rounds load Two, One and Two. One comes up a second time and
    // Two a third time in all without another painting, which leaves the counts at 1 and 1.
    for (int round = 0; round < 3; ++round) {
        a.clock->Advance(a.ads->settings.capSeconds);
        ad->Show();
        a.ads->Close();
        a.LoadFully(*ad);
    }
    EXPECT_EQ(*painted, (std::vector<int>{1, 1}));
}

// Seconds from the first advert's closing to the second Show, and whether that Show is let
// through.
struct CapCase {
    double afterClose;
    bool shows;
};

class FrequencyCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(FrequencyCap, NoSecondAdvertWithinThirtySecondsOfTheLastClosing) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    a.LoadFully(*ad);
    ad->Show();
    a.Frame(2.0);
    a.ads->Close();
    const double closedAt = a.clock->Now();
    a.LoadFully(*ad, 0.1);
    // The reload has already used part of the wait, so only the rest is added: after a reload of
    // 1.5 s, the 30.0 case adds 28.5 s. The reload must not take longer than the smallest case,
    // 2.0 s, or the clock would be moved backwards.
    a.clock->Advance(GetParam().afterClose - (a.clock->Now() - closedAt));

    ad->Show();
    EXPECT_EQ(a.ads->status().showing, GetParam().shows);
    if (!GetParam().shows) {
        EXPECT_TRUE(ad->IsLoaded());  // a refused show keeps the advert
        EXPECT_EQ(a.ads->status().shownCount, 1);
    }
}

// 29.9 and 30.0 lie on either side of the cap; the limit itself already counts as long enough.
INSTANTIATE_TEST_SUITE_P(Times, FrequencyCap,
                         ::testing::Values(CapCase{2.0, false}, CapCase{29.9, false}, CapCase{30.0, true},
                                           CapCase{95.0, true}));

TEST(HouseAds, TheCapCountsFromTheClosingNotFromTheShowing) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    a.LoadFully(*ad);
    ad->Show();
    a.clock->Advance(40.0);  // a long look at the first advert
    a.ads->Close();
    // By now more than 40 s have passed since the showing, but only the reload's time since the
    // closing, so a cap counted from the showing would let the next Show through.
    a.LoadFully(*ad);
    ad->Show();
    EXPECT_FALSE(a.ads->status().showing);
}

TEST(HouseAds, OnlyOneAdvertCoversTheScreenAtATime) {
    Ads a;
    auto first = a.ads->CreateInterstitial("i");
    auto second = a.ads->CreateInterstitial("i");
    a.LoadFully(*first);
    a.LoadFully(*second);
    first->Show();
    // Nothing has been closed yet, so the cap cannot be what stops this one: it is the first
    // advert still being up. The refused advert keeps its load.
    second->Show();
    EXPECT_EQ(a.ads->status().shownCount, 1);
    EXPECT_TRUE(second->IsLoaded());
}

struct OffCase {
    const char* name;
    bool flag;
    const char* stored;
};

class SwitchedOff : public ::testing::TestWithParam<OffCase> {};

TEST_P(SwitchedOff, NothingEverLoadsAndTheLoadFailsQuietly) {
    Ads a;
    // Either way of switching off must be enough alone, and both together must still give a single
    // failure.
    a.ads->SetSwitchedOff(GetParam().flag);
    a.store->SetString(kNoAdsKey, GetParam().stored);
    auto ad = a.ads->CreateInterstitial("i");
    int failed = 0, loaded = 0;
    ad->OnAdFailedToLoad.Subscribe(nullptr, [&](auto&, const AdEventArgs& e) {
        ++failed;
        EXPECT_FALSE(e.message.empty());
    });
    ad->OnAdLoaded.Subscribe(nullptr, [&](auto&, auto&) { ++loaded; });
    ad->LoadAd(AdRequest::Default());
    // Ten seconds of frames, so a late load or a repeated failure event would be counted.
    for (int i = 0; i < 600; ++i) a.Frame();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(a.ads->status().showing);
    EXPECT_TRUE(a.ads->status().switchedOff);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failed, 1);
}

// The last argument names each test after its case; GoogleTest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOff,
                         ::testing::Values(OffCase{"flag", true, ""}, OffCase{"stored", false, "True"},
                                           OffCase{"both", true, "True"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAds, TheStoredSwitchTakenBackLetsAdvertsLoadAgain) {
    Ads a;
    a.store->SetString(kNoAdsKey, "True");
    auto ad = a.ads->CreateInterstitial("i");
    a.LoadFully(*ad);
    EXPECT_FALSE(ad->IsLoaded());
    // The service has to look at the store again for the next load; a value remembered from the
    // first one would keep adverts off.
    a.store->SetString(kNoAdsKey, "False");
    a.LoadFully(*ad);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(HouseAds, AFailedLoadIsReportedAndALaterLoadCanSucceed) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    int failed = 0;
    ad->OnAdFailedToLoad.Subscribe(nullptr, [&](auto&, auto&) { ++failed; });
    a.ads->SetLoadsFail(true);
    ad->LoadAd(AdRequest::Default());
    a.Frame(a.ads->settings.loadSeconds);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(failed, 1);
    a.ads->SetLoadsFail(false);
    a.LoadFully(*ad);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(HouseAds, WithNoAdvertsToShowEveryLoadFails) {
    // The empty list is spelled out because the default argument holds one advert.
    Ads a(std::vector<HouseAdvert>{});
    auto ad = a.ads->CreateInterstitial("i");
    int failed = 0;
    ad->OnAdFailedToLoad.Subscribe(nullptr, [&](auto&, auto&) { ++failed; });
    ad->LoadAd(AdRequest::Default());
    a.Frame(a.ads->settings.loadSeconds);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(failed, 1);
}

TEST(HouseAds, ASecondLoadWhileOneIsUnderWayOrLoadedIsKept) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    int loaded = 0;
    ad->OnAdLoaded.Subscribe(nullptr, [&](auto&, auto&) { ++loaded; });
    ad->LoadAd(AdRequest::Default());
    a.Frame(1.0);
    ad->LoadAd(AdRequest::Default());  // must not restart the delay
    // Reaches the delay exactly when counted from the first LoadAd. Had the second call restarted
    // it, 1.0 s would still be missing.
    a.Frame(a.ads->settings.loadSeconds - 1.0);
    EXPECT_TRUE(ad->IsLoaded());
    ad->LoadAd(AdRequest::Default());
    a.Frame(5.0);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loaded, 1);
}

// Seconds between Show and Close, and 1 if they earn the reward, else 0.
struct RewardCase {
    double watched;
    int rewarded;
};

class RewardedVideo : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardedVideo, TheRewardIsEarnedOnlyByWatchingToTheEndAndComesBeforeClosed) {
    Ads a;
    // The service owns the rewarded video and hands out a reference, while an interstitial belongs
    // to whoever created it.
    RewardBasedVideoAd& video = a.ads->RewardBasedVideo();
    std::vector<std::string> events;
    video.OnAdRewarded.Subscribe(nullptr, [&](auto&, const Reward&) { events.push_back("rewarded"); });
    video.OnAdClosed.Subscribe(nullptr, [&](auto&, auto&) { events.push_back("closed"); });
    video.LoadAd(AdRequest::Default(), "house-reward");
    a.Frame(a.ads->settings.loadSeconds);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    ASSERT_TRUE(a.ads->status().showing);
    // No frame start runs between Show and Close, so the time watched must come from the clock and
    // not from counted frames.
    a.clock->Advance(GetParam().watched);
    a.ads->Close();
    a.Frame();
    std::vector<std::string> expected;
    if (GetParam().rewarded) expected.push_back("rewarded");
    expected.push_back("closed");
    EXPECT_EQ(events, expected);
}

// 4.9 and 5.0 lie on either side of the needed time; exactly 5.0 earns the reward.
INSTANTIATE_TEST_SUITE_P(Watched, RewardedVideo,
                         ::testing::Values(RewardCase{0.0, 0}, RewardCase{4.9, 0}, RewardCase{5.0, 1},
                                           RewardCase{12.0, 1}));

TEST(HouseAds, TheInterstitialCountdownIsAtMostFiveSeconds) {
    Ads a;
    a.ads->settings.countdownSeconds = 60.0;  // a careless setting cannot hold the Skip label back longer
    auto ad = a.ads->CreateInterstitial("i");
    a.LoadFully(*ad);
    ad->Show();
    EXPECT_LE(a.ads->countdownLeft(), 5.0);
    // With the full 60 s setting, 55 s would still be left here.
    a.clock->Advance(5.0);
    EXPECT_EQ(a.ads->countdownLeft(), 0.0);
}

TEST(HouseAds, AnInterstitialDroppedWhileItShowsStillCloses) {
    Ads a;
    auto ad = a.ads->CreateInterstitial("i");
    a.LoadFully(*ad);
    ad->Show();
    // Only the caller's object goes; the service must be able to finish the showing, and the frame
    // start after Close, without it.
    ad.reset();
    EXPECT_TRUE(a.ads->status().showing);
    a.ads->Close();
    a.Frame();
    EXPECT_FALSE(a.ads->status().showing);
}

TEST(HouseAds, InitializeNamesTheAppOnceAndSaysNothingIsSent) {
    Ads a;
    a.ads->Initialize("tallgrass-house");
    // A second call neither logs again nor puts its name in place of the first.
    a.ads->Initialize("other");
    EXPECT_TRUE(a.ads->status().initialized);
    ASSERT_EQ(a.log.size(), 1u);
    EXPECT_NE(a.log[0].find("tallgrass-house"), std::string::npos);
}

}  // namespace
}  // namespace tg
