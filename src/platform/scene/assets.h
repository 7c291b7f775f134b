#pragma once
// The asset cache: assets are loaded once per path and shared. Each module that owns an asset type
// registers a loader for it (textures: render; meshes: render; skins: gui; sounds: audio; clips: anim):
//
//     static const bool reg = tg::RegisterAssetLoader<Texture>("texture",
//         [](const tg::AssetSource& src, std::string& error) -> std::shared_ptr<Texture> { ... });
//
// A source is a file under the content folder (`file` set; `recipe` set too when the file is JSON), or an
// inline recipe object written in place in a scene (`recipe` set, `file` empty). A loader returns nullptr
// and fills `error` (one short sentence, no file name: the caller adds where) on a bad source.
// Platform code only (it sees nlohmann-json); game code gets assets through Asset<T> fields.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace tg {

struct AssetSource {
    std::string path;             // as written: relative to the content folder, or "@inline"
    std::filesystem::path file;   // absolute file, empty for an inline recipe
    std::string part;             // after '#' in the path ("models/fox.glb#walk": "walk"), else empty
    const nlohmann::json* recipe = nullptr;  // inline recipe, or the parsed file when it is JSON
    const EngineInfo* info = nullptr;        // headless or not, content folder
};

using ErasedAssetLoader = std::function<std::shared_ptr<void>(const AssetSource&, std::string& error)>;
bool RegisterAssetLoaderErased(std::type_index type, std::string kind, ErasedAssetLoader loader);

template <class T>
bool RegisterAssetLoader(std::string kind, std::function<std::shared_ptr<T>(const AssetSource&, std::string&)> fn) {
    return RegisterAssetLoaderErased(typeid(T), std::move(kind),
                                     [fn](const AssetSource& s, std::string& e) -> std::shared_ptr<void> {
                                         return fn(s, e);
                                     });
}

// The kind name a type was registered under ("texture"), or "" if none.
std::string AssetKindOf(std::type_index type);

// Loads (or returns the cached) asset of that type at `path` under the engine's content folder, or from an
// inline recipe. nullptr and `error` set on failure. Cached per engine content folder and path (inline
// recipes by their JSON text); failures are not cached. The path must stay inside the content folder, and
// the file must exist; a ".json" file is parsed (comments allowed) and handed over as `recipe`. A path may
// name a part of a file after '#' (one clip of a model file), handed over as `part`.
// Any phase, main thread; the cache holds its assets until ClearAssetCache.
std::shared_ptr<void> LoadAssetErased(Engine& engine, std::type_index type, const std::string& path,
                                      const nlohmann::json* inlineRecipe, std::string& error);

template <class T>
std::shared_ptr<T> LoadAsset(Engine& engine, const std::string& path, std::string& error) {
    return std::static_pointer_cast<T>(LoadAssetErased(engine, typeid(T), path, nullptr, error));
}

// The recipe an inline asset was made from (cached by its JSON text), or nullptr for file assets. Lets
// the scene writer put an inline recipe back where it came from.
const nlohmann::json* InlineRecipeOf(const void* asset);

// Forgets every cached asset (assets still held by fields stay alive). Call when loaded assets are no
// longer valid, e.g. after their GL context went away, or between fuzz runs. Main thread, outside a frame.
void ClearAssetCache();

}  // namespace tg
