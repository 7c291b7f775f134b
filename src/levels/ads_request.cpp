/*
 * Passes the request to the ads instance; true says only that showAds was called.
 */
#include "levels/ads_request.h"

#include "ads/plakat_demo_script.h"

namespace game {

bool RequestInterstitial(tg::Engine&) {
    PlakatDemoScript* ads = PlakatDemoScript::Instance();
    if (!ads) return false;
    ads->showAds();
    return true;
}

}  // namespace game
