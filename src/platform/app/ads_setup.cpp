// --no-ads reaches the ads service before the first scene runs (a load already asked for fails too).
#include "platform/ads/ads_system.h"
#include "platform/app/game_setup.h"

namespace tg {
namespace {
bool SwitchOffAds(Engine& engine, const AppOptions& options) {
    if (AdsSystem* ads = engine.system<AdsSystem>(); ads && options.noAds) ads->service().SetSwitchedOff(true);
    return true;
}
[[maybe_unused]] const bool kRegistered = RegisterGameSetup(SwitchOffAds);
}  // namespace
}  // namespace tg
