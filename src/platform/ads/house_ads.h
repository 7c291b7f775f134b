#pragma once
// House adverts: the offline ads service that ships with the game. Its adverts are pictures of the game's
// own hunts and levels, made on this machine; nothing goes over the network, no identifier leaves the
// game and nothing about the player is stored. Loads finish after a short real-time delay, as a network
// would make them; a shown advert is always closable from its first frame.
//
// The service keeps the bookkeeping only; AdsSystem (ads_system.h) drives it each frame, blocks input and
// sound while an advert shows and draws the overlay. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/ads_clock.h"

namespace tg {

class Store;
struct Texture;

// The stored switch: "True" under this key turns adverts off, as --no-ads does.
inline constexpr const char* kNoAdsKey = "NoAds";

struct HouseAdvert {
    std::string headline;              // "Stags at dawn"
    std::string line;                  // one sentence under the headline
    std::shared_ptr<Texture> picture;  // 16:9; may be null (the overlay then shows the words alone)
    // Makes the picture the first time the advert is loaded, so a load costs one picture, not all of them
    // at once; may be empty or return null.
    std::function<std::shared_ptr<Texture>()> paint = {};
};

// Where the adverts come from: asked once, the first time a load finishes.
using AdvertSource = std::function<std::vector<HouseAdvert>()>;

struct HouseAdsSettings {
    double loadSeconds = 1.5;       // a load finishes this long after it was asked for
    double capSeconds = 30.0;       // no advert shows sooner than this after the last one closed
    double countdownSeconds = 3.0;  // an interstitial's "Skip" label appears after this (at most 5)
    double rewardSeconds = 5.0;     // a rewarded video earns its reward once shown this long
};

class HouseAds final : public AdsService {
public:
    HouseAds(const Store* store, std::unique_ptr<AdsClock> clock, AdvertSource source);
    ~HouseAds() override;

    // --- AdsService ---
    void Initialize(const std::string& appId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    AdsStatus status() const override;

    // --- set-up (tests and the runners) ---
    HouseAdsSettings settings;
    void SetClock(std::unique_ptr<AdsClock> clock);
    const AdsClock& clock() const { return *clock_; }
    // --no-ads: loads never finish in an advert.
    void SetSwitchedOff(bool off) { switchedOff_ = off; }
    // Loads end in failure (tests decide how a load ends; a real network fails now and then).
    void SetLoadsFail(bool fail) { loadsFail_ = fail; }
    bool switchedOff() const;

    // --- driven by AdsSystem ---
    // Start of a frame: finishes due loads and raises every event waiting, in order.
    void FrameStart();
    // The advert on screen, or nullptr.
    struct Shown {
        HouseAdvert advert;
        bool rewarded = false;
        double shownAt = 0.0;
    };
    const Shown* shown() const { return shown_.get(); }
    // Seconds left on the shown advert's countdown (0 once it has run out).
    double countdownLeft() const;
    // Closes the shown advert (close button, Skip, Escape, back). Its closed event (and a rewarded video's
    // reward, when earned) is raised at the start of the next frame.
    void Close();
    void SetCloseButton(const Rect& r) { closeButton_ = r; }

    // --- used by the advert objects ---
    struct Slot;
    void Load(Slot& slot);
    bool Show(Slot& slot, bool rewarded);
    void Queue(std::function<void()> event) { events_.push_back(std::move(event)); }

private:
    friend class HouseInterstitial;
    friend class HouseRewardedVideo;
    void Finish(Slot& slot);
    void Forget(const Slot& slot);
    const HouseAdvert* NextAdvert();

    const Store* store_;
    std::unique_ptr<AdsClock> clock_;
    AdvertSource source_;
    std::vector<HouseAdvert> adverts_;
    bool advertsRead_ = false;
    size_t nextAdvert_ = 0;

    std::string appId_;
    bool initialized_ = false;
    bool switchedOff_ = false;
    bool loadsFail_ = false;

    std::vector<std::weak_ptr<class HouseInterstitial>> interstitials_;
    std::unique_ptr<class HouseRewardedVideo> rewarded_;
    std::unique_ptr<Shown> shown_;
    Slot* shownSlot_ = nullptr;
    double lastClosedAt_ = -1e9;
    int shownCount_ = 0;
    Rect closeButton_;
    std::vector<std::function<void()>> events_;
};

// One advert object's load state (platform-internal).
struct HouseAds::Slot {
    enum class State { Idle, Loading, Loaded, Showing };
    State state = State::Idle;
    double due = 0.0;        // when a load under way finishes (service clock)
    HouseAdvert advert;      // the loaded creative
    // Raise the object's events (set by the object that owns the slot).
    std::function<void(bool ok, const std::string& why)> loaded;
    std::function<void(bool earned)> closed;
};

}  // namespace tg
