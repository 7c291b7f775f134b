#pragma once
// The player's frame-rate cap in play. The game may ask for any rate (its look controller asks for no cap at
// all); the player's cap bounds it: 30 or 60 frames a second, or none, chosen on the command line
// (`--fps-cap`) or by the stored "FrameRateCap", else the display's own rate (60 when it cannot be read).
// Benchmarks and fixed frame counts stay uncapped.
#include <optional>
#include <string>

namespace tg {

class Store;

constexpr int kUncappedRate = 3000;  // asked for by game code that wants no cap

// The stored key and its values: "30", "60" or "0" (no cap).
inline constexpr const char* kFrameRateCapKey = "FrameRateCap";

// 30, 60 or 0 (no cap) from "30", "60", "0"; nullopt for anything else.
std::optional<int> ParseFrameRateCap(const std::string& text);

// The cap that holds: the command line's (>= 0) over the stored one over the display's rate.
int PlayerFrameRateCap(int commandLineCap, const Store* store, int displayHz);

// The rate to run at when the game asks for `requested` (0 or less, or kUncappedRate: as fast as it may)
// under the player's `cap` (0: none). Returns kUncappedRate for "no cap at all".
int EffectiveFrameRate(int requested, int cap);

}  // namespace tg
