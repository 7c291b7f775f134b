#pragma once
// The ads component: one instance for the whole run owns the advert objects. It keeps an interstitial
// loaded and shows it when asked (level ends, restarts), keeps a rewarded video loaded (nothing shows it),
// and turns the play controller's `showads` flag into the stored signal "Pause" = 1 the next frame.
//
// The first copy created while no instance exists becomes the instance and survives every scene load;
// every later copy destroys its own object when created, so the instance keeps its loaded adverts.
#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "shared/shared_state.h"

namespace tg {
class Fields;
}

namespace game {

class PlakatDemoScript : public tg::Behaviour, public PlakatDemoScriptShared {
public:
    // The single live instance, or nullptr before one has been created.
    static PlakatDemoScript* Instance() { return _instance.get(); }

    std::shared_ptr<tg::InterstitialAd> interstitial;      // the current interstitial
    tg::RewardBasedVideoAd* rewardBasedVideo = nullptr;    // the service's single rewarded video (not owned)
    std::string appId;          // application identifier handed to the ads service
    std::string intersitialId;  // ad unit of the interstitial
    std::string rewardId;       // ad unit of the rewarded video

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;  // "showAds", for callers that reach it by name
    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the interstitial if one is loaded; otherwise asks for one (no advert this time). Called on a
    // copy that is not the instance (one about to go), it asks the instance.
    void showAds();

    void HandleInterstialAdClosed(tg::InterstitialAd& sender, const tg::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(tg::RewardBasedVideoAd& sender, const tg::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(tg::RewardBasedVideoAd& sender, const tg::Reward& reward);

private:
    static inline tg::Ref<PlakatDemoScript> _instance;
    void RequestInterstitial();
    void RequestRewardBasedVideo();
};

}  // namespace game
