#pragma once
// Asks the run's ads component ("PlakatDemoScript", kept across scenes) to show an interstitial, through
// its method "showAds" called by name, so the levels do not depend on the ads code. No ads component: no
// request, nothing else changes. Any per-frame or GUI call.
#include "platform/core/engine.h"

namespace game {

// True when an ads component took the request.
bool RequestInterstitial(tg::Engine& engine);

}  // namespace game
