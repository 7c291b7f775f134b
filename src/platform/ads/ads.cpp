#include "platform/ads/ads.h"

#include "platform/core/engine.h"

namespace tg {

AdsService* AdsService::Of(const Engine& engine) {
    return static_cast<AdsService*>(engine.service(typeid(AdsService)));
}

}  // namespace tg
