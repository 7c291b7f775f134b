#pragma once
// The house adverts that ship with the game: `ads/house_ads.json` under the content folder lists each
// advert's headline, line and picture (a texture file or recipe, usually the "house_advert" recipe). Read
// the first time a load finishes; each picture is made when its advert is first loaded. Without the file,
// or with a broken entry, the problem is logged once and a plain advert of words stands in (a bad picture
// leaves its advert with words alone), so adverts never fail because of content.
#include <string>
#include <vector>

#include "platform/ads/house_ads.h"

namespace tg {

class Engine;

inline constexpr const char* kHouseAdvertsFile = "ads/house_ads.json";

std::vector<HouseAdvert> ReadHouseAdverts(Engine& engine);

}  // namespace tg
