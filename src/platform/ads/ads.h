#pragma once
// The advertising service as game code sees it: the seam where a mobile ads SDK would plug in. The build
// ships one implementation, offline house adverts (house_ads.h), which sends nothing anywhere, stores
// nothing about the player and is always closable; game code never knows which one it talks to.
//
// Threading and phases: main thread only. Calls may be made in any phase. Events (loaded, failed, closed,
// rewarded) are raised only at the start of a frame (frame phase 2, after input), never inside a GUI pass
// or a physics step; a handler should do no more than ask for new loads.
//
//     auto* ads = tg::AdsService::Of(engine());          // nullptr in an engine made without ads
//     interstitial = ads->CreateInterstitial("house-interstitial");
//     interstitial->OnAdClosed.Subscribe(this, [this](auto&, auto&) { interstitial->LoadAd(tg::AdRequest::Default()); });
//     interstitial->LoadAd(tg::AdRequest::Default());    // IsLoaded() turns true a little later, in real time
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tg {

class Engine;

// What a load asks for. The default request carries no targeting and nothing about the player.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

struct AdEventArgs {
    std::string message;  // why a load failed; empty otherwise
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// An event with subscribers. A subscriber may name the component that owns it: once that component is
// removed its handler is dropped, so a handler never runs on a removed component.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(const Component* owner, Handler handler) {
        subscribers_.push_back({const_cast<Component*>(owner), owner != nullptr, std::move(handler)});
    }
    void Clear() { subscribers_.clear(); }
    size_t subscriberCount() const { return subscribers_.size(); }

    // The service raises it (at the start of a frame); handlers may subscribe more while it runs.
    void Raise(Args... args) {
        std::erase_if(subscribers_, [](const Entry& e) { return e.owned && !e.owner; });
        const size_t n = subscribers_.size();
        for (size_t i = 0; i < n && i < subscribers_.size(); ++i) {
            if (subscribers_[i].owned && !subscribers_[i].owner) continue;
            Handler h = subscribers_[i].handler;  // a copy: the handler may subscribe and grow the list
            h(args...);
        }
    }

private:
    struct Entry {
        Ref<Component> owner;
        bool owned;
        Handler handler;
    };
    std::vector<Entry> subscribers_;
};

// A full-screen advert shown between levels.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual const std::string& adUnitId() const = 0;
    // Starts a load in the background; a load already running or an advert already loaded is kept.
    virtual void LoadAd(const AdRequest& request) = 0;
    // True once a load has finished and until the advert has been shown.
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert. Nothing happens (and it is no error) when none is loaded, another advert
    // shows, or the service refuses (too soon after the last one); the advert then stays loaded.
    virtual void Show() = 0;

    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdLoaded;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdFailedToLoad;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdClosed;
};

// The service's single rewarded-video object.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // As InterstitialAd::Show; the reward is earned by watching to the end of its countdown.
    virtual void Show() = 0;

    AdEvent<RewardBasedVideoAd&, const AdEventArgs&> OnAdLoaded;
    AdEvent<RewardBasedVideoAd&, const AdEventArgs&> OnAdFailedToLoad;
    AdEvent<RewardBasedVideoAd&, const AdEventArgs&> OnAdClosed;
    AdEvent<RewardBasedVideoAd&, const Reward&> OnAdRewarded;
};

// What the service is doing, for the state dump, tests and the bot.
struct AdsStatus {
    bool switchedOff = false;    // --no-ads or the stored switch: nothing ever loads
    bool initialized = false;
    bool loaded = false;         // some advert is loaded and could be shown
    bool loading = false;        // some load is under way
    bool showing = false;        // an advert covers the screen
    Rect closeButton;            // GUI pixels (origin top-left); valid while showing
    int shownCount = 0;          // adverts shown this run
};

class AdsService {
public:
    virtual ~AdsService() = default;

    // The engine's service, or nullptr when it was made without one.
    static AdsService* Of(const Engine& engine);

    virtual void Initialize(const std::string& appId) = 0;
    // A new interstitial for an ad unit; the caller holds it as long as it wants it.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    virtual AdsStatus status() const = 0;
};

}  // namespace tg
