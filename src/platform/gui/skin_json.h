#pragma once
// Reading a GUI skin from JSON (platform-internal; the "skin" asset loader uses it). The file format is
// described in docs/gui.md.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gui/gui_skin.h"

namespace tg {

// Builds a skin from its JSON; nullptr and `error` ("/customStyles/3/alignment: unknown alignment
// 'Middle'", a JSON pointer and the fault) on a bad file. `contentDir`, when not empty, is used to check
// that texture files exist. Inline texture recipes are made at once (CPU pixels).
std::shared_ptr<GUISkin> ParseSkin(const nlohmann::json& j, const std::string& contentDir, std::string& error);

// Skins with a design height follow the screen: the loader lists every one it builds, and each GUI pass
// fits the ones still alive to its screen height before any component draws.
void ListFittedSkin(const std::shared_ptr<GUISkin>& skin);
void FitListedSkins(int screenHeight);

}  // namespace tg
