#include "levels/ads_request.h"

namespace game {

bool RequestInterstitial(tg::Engine& engine) {
    for (tg::Behaviour* b : engine.FindObjectsOfType<tg::Behaviour>())
        if (b->typeName() == "PlakatDemoScript") return engine.CallMethod(b, "showAds");
    return false;
}

}  // namespace game
