/*
 * Runs locally made adverts as one small state machine per advert object, with a single advert on
 * screen at a time. LoadAd takes a slot from Idle to Loading, FrameStart finishes it as Loaded or
 * back to Idle, Show makes it Showing and Close returns it to Idle. Slots report through callbacks
 * that queue events instead of calling handlers, and FrameStart raises the queue, so handlers run
 * at one known point of the frame. The service owns the rewarded video but only watches
 * interstitials, so either side may be destroyed first: Orphan and Forget cut the pointers between
 * them.
 */
#include "platform/ads/house_ads.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace tg {

// --- the advert objects ---------------------------------------------------------------------------------

class HouseInterstitial final : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(HouseAds* service, std::string adUnitId) : service_(service), adUnitId_(std::move(adUnitId)) {}
    ~HouseInterstitial() override {
        if (service_) service_->Forget(slot_);
    }
    // Kept out of the constructor because weak_from_this yields nothing until a shared_ptr owns
    // the object. Queued events hold only the weak pointer, so one whose interstitial is gone by
    // the next FrameStart is dropped.
    void Wire() {
        std::weak_ptr<HouseInterstitial> weak = weak_from_this();
        slot_.loaded = [this, weak](bool ok, const std::string& why) {
            service_->Queue([weak, ok, why] {
                if (auto self = weak.lock()) (ok ? self->OnAdLoaded : self->OnAdFailedToLoad).Raise(*self, {why});
            });
        };
        slot_.closed = [this, weak](bool) {
            service_->Queue([weak] {
                if (auto self = weak.lock()) self->OnAdClosed.Raise(*self, {});
            });
        };
    }

    const std::string& adUnitId() const override { return adUnitId_; }
    void LoadAd(const AdRequest&) override {
        if (service_) service_->Load(slot_);
    }
    bool IsLoaded() const override { return slot_.state == HouseAds::Slot::State::Loaded; }
    void Show() override {
        if (service_) service_->Show(slot_, false);
    }

    HouseAds::Slot& slot() { return slot_; }
    void Orphan() { service_ = nullptr; }

private:
    HouseAds* service_;
    std::string adUnitId_;
    HouseAds::Slot slot_;
};

class HouseRewardedVideo final : public RewardBasedVideoAd {
public:
    explicit HouseRewardedVideo(HouseAds* service) : service_(service) {
        slot_.loaded = [this](bool ok, const std::string& why) {
            service_->Queue([this, ok, why] { (ok ? OnAdLoaded : OnAdFailedToLoad).Raise(*this, {why}); });
        };
        slot_.closed = [this](bool earned) {
            // Reward and close travel in one event, so handlers hear of the reward before the
            // close. Capturing this is enough here, as the service owns both this object and the
            // queue.
            service_->Queue([this, earned] {
                if (earned) OnAdRewarded.Raise(*this, Reward{"coins", 1.0});
                OnAdClosed.Raise(*this, {});
            });
        };
    }
    void LoadAd(const AdRequest&, const std::string& adUnitId) override {
        adUnitId_ = adUnitId;
        service_->Load(slot_);
    }
    bool IsLoaded() const override { return slot_.state == HouseAds::Slot::State::Loaded; }
    void Show() override { service_->Show(slot_, true); }
    HouseAds::Slot& slot() { return slot_; }

private:
    HouseAds* service_;
    std::string adUnitId_;
    HouseAds::Slot slot_;
};

// --- the service ----------------------------------------------------------------------------------------

HouseAds::HouseAds(const Store* store, std::unique_ptr<AdsClock> clock, AdvertSource source)
    : store_(store), clock_(std::move(clock)), source_(std::move(source)),
      rewarded_(std::make_unique<HouseRewardedVideo>(this)) {}

HouseAds::~HouseAds() {
    // Interstitials belong to their callers and may outlive the service; once orphaned, LoadAd and
    // Show do nothing and the destructor skips Forget.
    for (auto& w : interstitials_)
        if (auto ad = w.lock()) ad->Orphan();
}

void HouseAds::SetClock(std::unique_ptr<AdsClock> clock) {
    if (clock) clock_ = std::move(clock);
}

void HouseAds::Initialize(const std::string& appId) {
    if (initialized_) return;
    initialized_ = true;
    appId_ = appId;
    Log(switchedOff() ? "Ads: switched off; no adverts this run"
                      : "Ads: house adverts for " + appId + " (offline; nothing is sent or stored)");
}

std::shared_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<HouseInterstitial>(this, adUnitId);
    ad->Wire();
    std::erase_if(interstitials_, [](auto& w) { return w.expired(); });
    interstitials_.push_back(ad);
    return ad;
}

RewardBasedVideoAd& HouseAds::RewardBasedVideo() { return *rewarded_; }

bool HouseAds::switchedOff() const {
    // Read afresh on each call, so a change in the store counts at the next load, finish or show.
    // Only the exact text True switches adverts off, and with a null store the flag alone decides.
    return switchedOff_ || (store_ && store_->GetString(kNoAdsKey) == "True");
}

AdsStatus HouseAds::status() const {
    AdsStatus s;
    s.switchedOff = switchedOff();
    s.initialized = initialized_;
    auto note = [&s](const Slot& slot) {
        s.loaded |= slot.state == Slot::State::Loaded;
        s.loading |= slot.state == Slot::State::Loading;
    };
    for (auto& w : interstitials_)
        if (auto ad = w.lock()) note(ad->slot());
    note(rewarded_->slot());
    s.showing = shown_ != nullptr;
    if (s.showing) s.closeButton = closeButton_;
    s.shownCount = shownCount_;
    return s;
}

void HouseAds::Load(Slot& slot) {
    if (slot.state != Slot::State::Idle) return;  // under way, loaded or on screen: kept as it is
    if (switchedOff()) {
        slot.loaded(false, "adverts are switched off");
        return;
    }
    slot.state = Slot::State::Loading;
    slot.due = clock_->Now() + settings.loadSeconds;
}

const HouseAdvert* HouseAds::NextAdvert() {
    if (!advertsRead_) {
        // Set even when the source gives nothing, so an empty list is not asked for again.
        advertsRead_ = true;
        if (source_) adverts_ = source_();
        if (adverts_.empty()) Log("Ads: no house adverts to show; every load fails");
    }
    if (adverts_.empty()) return nullptr;
    // Takes turns through the list: three adverts give 0, 1, 2, 0. Loads that Finish fails before
    // reaching this call do not use up a turn.
    HouseAdvert& advert = adverts_[nextAdvert_++ % adverts_.size()];
    if (!advert.picture && advert.paint) {
        advert.picture = advert.paint();
        advert.paint = nullptr;  // painted once, or left without a picture
    }
    return &advert;
}

void HouseAds::Finish(Slot& slot) {
    // Idle first, so that a failed load leaves the slot free for another LoadAd.
    slot.state = Slot::State::Idle;
    const HouseAdvert* advert = nullptr;
    std::string why;
    if (switchedOff()) why = "adverts are switched off";
    else if (loadsFail_) why = "no advert this time";
    else if (!(advert = NextAdvert())) why = "no house adverts";
    if (advert) {
        slot.advert = *advert;
        slot.state = Slot::State::Loaded;
    }
    slot.loaded(advert != nullptr, why);
}

void HouseAds::FrameStart() {
    const double now = clock_->Now();
    auto finishIfDue = [&](Slot& slot) {
        if (slot.state == Slot::State::Loading && now >= slot.due) Finish(slot);
    };
    std::erase_if(interstitials_, [](auto& w) { return w.expired(); });
    for (size_t i = 0; i < interstitials_.size(); ++i)
        if (auto ad = interstitials_[i].lock()) finishIfDue(ad->slot());
    finishIfDue(rewarded_->slot());

    // Handlers may ask for new loads or queue more; those wait for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(events_);
    for (auto& e : due) e();
}

bool HouseAds::Show(Slot& slot, bool rewarded) {
    if (slot.state != Slot::State::Loaded || shown_ || switchedOff()) return false;
    const double now = clock_->Now();
    // With a cap of 30 and a close at 100, a call at 120 is refused and one at 130 passes. A
    // refusal leaves the slot Loaded for a later try. lastClosedAt_ starts at -1e9, so the first
    // advert is not held back.
    if (now - lastClosedAt_ < settings.capSeconds) {
        char line[96];
        std::snprintf(line, sizeof line, "Ads: too soon for another advert (%.0f s since the last; %.0f s apart)",
                      now - lastClosedAt_, settings.capSeconds);
        Log(line);
        return false;
    }
    shown_ = std::make_unique<Shown>(Shown{slot.advert, rewarded, now});
    slot.state = Slot::State::Showing;
    shownSlot_ = &slot;
    ++shownCount_;
    return true;
}

double HouseAds::countdownLeft() const {
    if (!shown_) return 0.0;
    // A countdownSeconds of 8 is cut to 5 here; rewardSeconds is not capped.
    const double length = shown_->rewarded ? settings.rewardSeconds : std::min(settings.countdownSeconds, 5.0);
    return std::max(0.0, length - (clock_->Now() - shown_->shownAt));
}

void HouseAds::Close() {
    if (!shown_) return;
    const double now = clock_->Now();
    // Shown at 50 with rewardSeconds at 5, a close at 54.9 earns nothing and one at 55 earns the
    // reward.
    const bool earned = shown_->rewarded && now - shown_->shownAt >= settings.rewardSeconds;
    lastClosedAt_ = now;
    // Null when the interstitial was destroyed while showing: the cap still starts, but no closed
    // event is queued.
    if (Slot* slot = shownSlot_) {
        slot->state = Slot::State::Idle;  // a shown advert is used up; the next one needs a new load
        slot->advert = {};
        slot->closed(earned);
    }
    shown_.reset();
    shownSlot_ = nullptr;
}

void HouseAds::Forget(const Slot& slot) {
    if (shownSlot_ == &slot) shownSlot_ = nullptr;  // the overlay keeps its copy and still closes
}

}  // namespace tg
