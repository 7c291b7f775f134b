#pragma once
// The web pages the end screens and menus open in the system browser: the maker's page of games ("more
// games") and this game's own page (rating). Settings of ours, not the player's.

namespace game::pages {

inline constexpr const char* MakerStore = "https://play.google.com/store/apps/developer?id=Tallgrass+Games";
inline constexpr const char* GameStore = "https://play.google.com/store/apps/details?id=games.tallgrass.hunt";

}  // namespace game::pages
