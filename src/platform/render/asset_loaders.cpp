// Texture and mesh asset loaders for the scene module's asset cache.
#include <stb_image.h>

#include <map>

#include "platform/core/file_bytes.h"
#include "platform/render/mesh_recipe.h"
#include "platform/render/texture_recipes.h"
#include "platform/scene/assets.h"

namespace tg {
namespace {

// Decodes from memory whatever format stb_image recognises by content, not only PNG. On failure it
// fills error and returns null.
std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(file, bytes)) {
        error = "cannot read the image file";
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // The final 4 forces RGBA whatever the file holds, which is why the copy below takes w * h * 4
    // bytes; a 2 x 2 image gives 16.
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        error = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    t->name = file.filename().string();
    return t;
}

// A static inside a function is built on first use, so other source files can register readers
// during their own static initialisation, in whatever order that runs.
std::map<std::string, TextureFileReader>& TextureFileReaders() {
    static std::map<std::string, TextureFileReader> r;
    return r;
}

// The initialiser does the registering, before main code needs it. A recipe wins over a file, and
// a registered reader wins over the built-in image decoder.
const bool kTextureLoader = RegisterAssetLoader<Texture>(
    "texture", [](const AssetSource& src, std::string& error) -> std::shared_ptr<Texture> {
        if (src.recipe) return MakeTextureFromRecipe(*src.recipe, error);
        // The key includes the dot and is case-sensitive, so a reader for ".abc" does not match
        // "x.ABC".
        if (auto it = TextureFileReaders().find(src.file.extension().string()); it != TextureFileReaders().end()) {
            auto t = it->second(src.file, src.part, error);
            if (t) t->name = src.path;
            return t;
        }
        if (src.file.empty()) {
            error = "a texture needs a file or a recipe";
            return nullptr;
        }
        auto t = LoadPng(src.file, error);
        // Replaces the bare file name set by LoadPng with the asset's path.
        if (t) t->name = src.path;
        return t;
    });

std::map<std::string, MeshFileReader>& MeshFileReaders() {
    static std::map<std::string, MeshFileReader> r;
    return r;
}

const bool kMeshLoader =
    RegisterAssetLoader<Mesh>("mesh", [](const AssetSource& src, std::string& error) -> std::shared_ptr<Mesh> {
        // A recipe takes precedence over a file reader. A file whose extension has no reader falls
        // through to the error below.
        if (!src.recipe && !src.file.empty()) {
            if (const MeshFileReader* read = FindMeshFileReader(src.file.extension().string())) {
                auto m = (*read)(src.file, src.part, error);
                if (m) m->name = src.path;
                return m;
            }
        }
        if (!src.recipe) {
            error = "a mesh is a JSON description (a primitive or a list of parts)";
            return nullptr;
        }
        // Turns a JSON type mismatch into an ordinary load error; exceptions from the file readers
        // above are not caught here.
        try {
            auto m = MakeMeshFromJson(*src.recipe, error);
            // An inline mesh has no path of its own, so it keeps the name it was made with.
            if (m && src.path != "@inline") m->name = src.path;
            return m;
        } catch (const nlohmann::json::exception&) {
            error = "a mesh field has the wrong type";
            return nullptr;
        }
    });

}  // namespace

// emplace does not overwrite: the first reader for an extension stays, and a second attempt
// returns false.
bool RegisterTextureFileReader(const std::string& extension, TextureFileReader reader) {
    return TextureFileReaders().emplace(extension, std::move(reader)).second;
}

bool RegisterMeshFileReader(const std::string& extension, MeshFileReader reader) {
    return MeshFileReaders().emplace(extension, std::move(reader)).second;
}

// The pointer stays valid when more readers are registered, because std::map does not move its
// elements.
const MeshFileReader* FindMeshFileReader(const std::string& extension) {
    auto it = MeshFileReaders().find(extension);
    return it == MeshFileReaders().end() ? nullptr : &it->second;
}

}  // namespace tg
