/*
 * Picks the player's cap, then bounds the rate the game asks for by it.
 */
#include "platform/app/frame_cap.h"

#include <algorithm>

#include "platform/store/store.h"

namespace tg {

std::optional<int> ParseFrameRateCap(const std::string& text) {
    if (text == "30") return 30;
    if (text == "60") return 60;
    if (text == "0") return 0;
    return std::nullopt;
}

int PlayerFrameRateCap(int commandLineCap, const Store* store, int displayHz) {
    if (commandLineCap >= 0) return commandLineCap;
    if (store) {
        // Stored text other than "30", "60" or "0" falls through to the display's rate.
        if (auto stored = ParseFrameRateCap(store->GetString(kFrameRateCapKey))) return *stored;
    }
    return displayHz > 0 ? displayHz : 60;
}

int EffectiveFrameRate(int requested, int cap) {
    const bool asFastAsItMay = requested <= 0 || requested >= kUncappedRate;
    if (cap <= 0) return asFastAsItMay ? kUncappedRate : requested;
    // Under a cap of 60, requests of 0 and 3000 give 60, 144 gives 60 and 30 stays 30.
    return asFastAsItMay ? cap : std::min(requested, cap);
}

}  // namespace tg
