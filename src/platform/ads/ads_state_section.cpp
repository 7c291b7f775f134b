// The ads service in the state dump, as "ads": what a script needs to drive an advert: whether one is
// loaded, loading or showing, where its close button is (GUI pixels, top-left origin, so a script taps its
// centre) and what it says. Dump only, not hashed: loads run on real time.
#include "platform/ads/ads_system.h"
#include "platform/core/engine.h"
#include "platform/core/state_sections.h"

namespace tg {
namespace {

void FillAds(Engine& engine, StateNode& out) {
    AdsSystem* system = engine.system<AdsSystem>();
    out.Set("present", system != nullptr);
    if (!system) return;
    const AdsStatus s = system->service().status();
    out.Set("switchedOff", s.switchedOff);
    out.Set("initialized", s.initialized);
    out.Set("loaded", s.loaded);
    out.Set("loading", s.loading);
    out.Set("showing", s.showing);
    out.Set("shownCount", s.shownCount);
    const HouseAds::Shown* shown = system->service().shown();
    if (!shown) return;
    StateNode& close = out.Array("closeButton");
    for (float v : {s.closeButton.x, s.closeButton.y, s.closeButton.width, s.closeButton.height}) close.AppendValue(static_cast<double>(v));
    out.Set("headline", shown->advert.headline);
    out.Set("rewarded", shown->rewarded);
}

[[maybe_unused]] const bool kRegistered = RegisterStateSection("ads", StateUse::DumpOnly, FillAds);

}  // namespace
}  // namespace tg
