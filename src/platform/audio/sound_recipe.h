#pragma once
// Procedural sounds from a JSON recipe (platform-internal: sees nlohmann-json). Layers of noise bursts,
// tones, chirps and note sequences with envelopes are mixed into one clip; the format is in docs/audio.md.
// The same recipe always gives the same samples.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"

namespace tg {

// False and `error` (with the JSON path of the fault) on a bad recipe.
bool MakeSoundFromRecipe(const nlohmann::json& recipe, AudioClip& out, std::string& error);
// The same clip with its samples made later (`out.later`): on the sound worker thread at once when
// `startNow`, else when first read. The recipe is checked now.
bool MakeSoundLaterFromRecipe(const nlohmann::json& recipe, AudioClip& out, std::string& error, bool startNow);

}  // namespace tg
