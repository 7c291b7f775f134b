// The "sound" asset loader: WAV and OGG files, or a procedural recipe (a JSON file or an inline recipe).
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_files.h"
#include "platform/audio/sound_recipe.h"
#include "platform/scene/assets.h"

namespace tg {
namespace {

const bool kSoundLoader = RegisterAssetLoader<AudioClip>(
    "sound", [](const AssetSource& src, std::string& error) -> std::shared_ptr<AudioClip> {
        auto clip = std::make_shared<AudioClip>();
        clip->name = src.path;
        if (src.recipe) {
            try {
                // Only a sound device reads samples: with one the worker makes them while the scene loads,
                // without (headless, or no device opened) they are made if something asks.
                const bool heard = src.info && !src.info->headless && OpenSoundDevices() > 0;
                if (!MakeSoundLaterFromRecipe(*src.recipe, *clip, error, heard)) return nullptr;
            } catch (const nlohmann::json::exception&) {
                error = "a sound recipe entry has the wrong type";
                return nullptr;
            }
            if (src.recipe->contains("name") && (*src.recipe)["name"].is_string())
                clip->name = (*src.recipe)["name"].get<std::string>();
            return clip;
        }
        std::ifstream in(src.file, std::ios::binary);
        if (src.file.empty() || !in) {
            error = "cannot read the sound file";
            return nullptr;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string ext = src.file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        bool ok = ext == ".ogg" ? ReadOgg(bytes, *clip, error)
                  : ext == ".wav" ? ReadWav(bytes, *clip, error)
                                  : (error = "a sound is a .wav or .ogg file or a JSON recipe", false);
        return ok ? clip : nullptr;
    });

}  // namespace
}  // namespace tg
