/*
 * Finds the advertising service by asking the engine for its type.
 */
#include "platform/ads/ads.h"

#include "platform/core/engine.h"

namespace tg {

AdsService* AdsService::Of(const Engine& engine) {
    return engine.service<AdsService>();
}

}  // namespace tg
