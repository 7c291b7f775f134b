/*
 * Keeps one advert component alive across scene loads, with an interstitial and a rewarded video
 * held ready. Awake settles which instance stays, subscribes to the adverts' events and requests
 * both; each close event then requests the next one. Other code reaches the survivor through
 * Instance() and calls showAds, which shows the interstitial if it is loaded.
 */
#include "ads/plakat_demo_script.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(PlakatDemoScript, "PlakatDemoScript");

void PlakatDemoScript::fields(tg::Fields& f) {
    f("appId", appId);
    f("intersitialId", intersitialId);
    f("rewardId", rewardId);
}

void PlakatDemoScript::methods(tg::Methods& m) { m("showAds", &PlakatDemoScript::showAds); }

void PlakatDemoScript::Awake() {
    // A copy made while an instance lives is a later scene's copy: it goes, the instance stays. Counting
    // copies instead would let two copies in the first scene destroy each other and leave no ads at all.
    if (PlakatDemoScript* kept = Instance(); kept && kept != this) {
        // The copy leaves before it touches _instance or the ads service, so the kept instance's
        // adverts and subscriptions stay as they are.
        enabled = false;
        Destroy(gameObject());
        return;
    }
    _instance = this;
    if (tg::AdsService* ads = tg::AdsService::Of(engine())) {
        interstitial = ads->CreateInterstitial(intersitialId);
        // Subscribed before the first request, so that no event of that advert can be missed.
        interstitial->OnAdClosed.Subscribe(
            this, [this](tg::InterstitialAd& s, const tg::AdEventArgs& a) { HandleInterstialAdClosed(s, a); });
        RequestInterstitial();

        rewardBasedVideo = &ads->RewardBasedVideo();
        rewardBasedVideo->OnAdClosed.Subscribe(
            this, [this](tg::RewardBasedVideoAd& s, const tg::AdEventArgs& a) { HandleRewardBasedVideoClosed(s, a); });
        rewardBasedVideo->OnAdRewarded.Subscribe(
            this, [this](tg::RewardBasedVideoAd& s, const tg::Reward& r) { HandleRewardBasedVideoRewarded(s, r); });
        RequestRewardBasedVideo();
    }
    DontDestroyOnLoad(gameObject());
}

void PlakatDemoScript::Start() {
    if (tg::AdsService* ads = tg::AdsService::Of(engine())) ads->Initialize(appId);
}

// Turns a set showads flag into a single write of the Pause key; clearing it stops the write from
// repeating every frame.
void PlakatDemoScript::Update() {
    if (!showads) return;
    Settings().SetInt(keys::Pause, 1);
    showads = false;
}

void PlakatDemoScript::showAds() {
    // A call that lands on a copy is passed to the kept instance, which holds the adverts. There
    // kept equals this, so it goes no deeper.
    if (PlakatDemoScript* kept = Instance(); kept && kept != this) {
        kept->showAds();
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Nothing was ready: this call only starts a load, and a later one can show the advert.
    RequestInterstitial();
}

void PlakatDemoScript::RequestInterstitial() {
    // The pointer is tested because Awake creates no adverts when the engine has no ads service.
    if (interstitial) interstitial->LoadAd(tg::AdRequest::Default());
}

void PlakatDemoScript::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(tg::AdRequest::Default(), rewardId);
}

void PlakatDemoScript::HandleInterstialAdClosed(tg::InterstitialAd&, const tg::AdEventArgs&) {
    RequestInterstitial();  // so the next one is ready
}

void PlakatDemoScript::HandleRewardBasedVideoClosed(tg::RewardBasedVideoAd&, const tg::AdEventArgs&) {
    RequestRewardBasedVideo();
}

void PlakatDemoScript::HandleRewardBasedVideoRewarded(tg::RewardBasedVideoAd&, const tg::Reward&) {
    // No reward is granted.
}

}  // namespace game
