// The asset cache behind assets.h: loaders by type, assets by content folder + type + path.
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_text.h"

namespace tg {
namespace {

struct LoaderEntry {
    std::string kind;
    ErasedAssetLoader load;
};

// A function-local static is built on first use, so loaders registered from static initialisers in
// other source files find the map ready whatever order those run in.
std::unordered_map<std::type_index, LoaderEntry>& Loaders() {
    static std::unordered_map<std::type_index, LoaderEntry> l;
    return l;
}

struct Cache {
    std::map<std::string, std::shared_ptr<void>> byKey;
    // Inline assets keep their recipe so a writer can put it back.
    std::unordered_map<const void*, nlohmann::json> recipes;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// The type is part of the key, so one path loaded as two types gives two entries; the newlines
// keep the three parts apart.
std::string KeyOf(const std::string& contentDir, std::type_index type, const std::string& what) {
    return contentDir + '\n' + type.name() + '\n' + what;
}

}  // namespace

// The first loader for a type wins: emplace leaves an existing entry alone and this returns false.
bool RegisterAssetLoaderErased(std::type_index type, std::string kind, ErasedAssetLoader loader) {
    return Loaders().emplace(type, LoaderEntry{std::move(kind), std::move(loader)}).second;
}

std::string AssetKindOf(std::type_index type) {
    auto it = Loaders().find(type);
    return it == Loaders().end() ? std::string{} : it->second.kind;
}

std::shared_ptr<void> LoadAssetErased(Engine& engine, std::type_index type, const std::string& path,
                                      const nlohmann::json* inlineRecipe, std::string& error) {
    auto lit = Loaders().find(type);
    if (lit == Loaders().end()) {
        error = "no loader for assets of type " + ComponentTypeName(type);
        return nullptr;
    }
    const LoaderEntry& loader = lit->second;
    const std::string& contentDir = engine.info().contentDir;
    Cache& cache = TheCache();

    AssetSource src;
    src.info = &engine.info();
    nlohmann::json parsed;
    std::string key;
    if (inlineRecipe) {
        src.path = "@inline";
        src.recipe = inlineRecipe;
        key = KeyOf(contentDir, type, "@inline\n" + inlineRecipe->dump());
    } else {
        // For "models/fox.glb#walk" the file is "models/fox.glb" and the part "walk"; without a
        // '#', substr(0, npos) takes the whole path.
        const size_t hash = path.find('#');
        const std::string filePath = path.substr(0, hash);
        if (!IsSafeContentPath(filePath)) {
            error = "asset path '" + path + "' must be relative and stay inside the content folder";
            return nullptr;
        }
        // The key holds the whole path with its part, so two clips of one file are cached apart. A
        // hit returns before the disk is touched, even if the file has gone since.
        key = KeyOf(contentDir, type, path);
        if (auto it = cache.byKey.find(key); it != cache.byKey.end()) return it->second;
        src.path = path;
        if (hash != std::string::npos) src.part = path.substr(hash + 1);
        src.file = std::filesystem::absolute(std::filesystem::path(contentDir) / filePath);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(src.file, ec)) {
            error = "missing " + loader.kind + " '" + path + "'";
            return nullptr;
        }
        if (src.file.extension() == ".json") {
            std::string why;
            if (!ReadJsonFile(src.file, parsed, why)) {
                error = loader.kind + " '" + path + "': " + why;
                return nullptr;
            }
            // Points at a local, so the recipe is valid only while the loader runs.
            src.recipe = &parsed;
        }
    }
    // This lookup serves inline recipes; a file path has already missed above.
    if (auto it = cache.byKey.find(key); it != cache.byKey.end()) return it->second;

    std::string why;
    std::shared_ptr<void> asset;
    // A loader that throws fails the same way as one that returns nullptr, and nothing is cached,
    // so a later call tries again.
    try {
        asset = loader.load(src, why);
    } catch (const std::exception& e) {
        why = e.what();
        asset = nullptr;
    }
    if (!asset) {
        if (why.empty()) why = "could not be loaded";
        error = inlineRecipe ? "inline " + loader.kind + ": " + why : loader.kind + " '" + path + "': " + why;
        return nullptr;
    }
    cache.byKey.emplace(key, asset);
    // Keyed by address: byKey keeps the asset alive, so its address can't pass to another object
    // while the recipe is listed. ClearAssetCache therefore empties both maps together.
    if (inlineRecipe) cache.recipes.emplace(asset.get(), *inlineRecipe);
    return asset;
}

const nlohmann::json* InlineRecipeOf(const void* asset) {
    auto& r = TheCache().recipes;
    auto it = r.find(asset);
    return it == r.end() ? nullptr : &it->second;
}

void ClearAssetCache() {
    TheCache().byKey.clear();
    TheCache().recipes.clear();
}

}  // namespace tg
