#pragma once
// Asks the run's ads component (PlakatDemoScript, its single kept instance) to show an interstitial. No
// ads component: no request, nothing else changes. Any per-frame or GUI call.
#include "platform/core/engine.h"

namespace game {

// True when an ads component took the request.
bool RequestInterstitial(tg::Engine& engine);

}  // namespace game
