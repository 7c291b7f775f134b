// Pictures inside glTF files (the small textures a model may carry): "model.glb#bark" is the image named
// bark (or "#0" the first), decoded to RGBA by tinygltf; rows top first, as our textures keep them.
#include <cstring>

#include "platform/model/gltf_file.h"
#include "platform/render/mesh_recipe.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

// Names are tried before numbers, so an image named "2" wins over the image at index 2. Among
// equal names the first is taken.
const tinygltf::Image* FindImage(const tinygltf::Model& model, const std::string& part) {
    if (model.images.empty()) return nullptr;
    if (part.empty()) return &model.images.front();
    for (const auto& img : model.images)
        if (img.name == part) return &img;
    // At most five digits are accepted, which keeps std::stoul far from overflow; a number past
    // the last image falls through to null.
    if (part.find_first_not_of("0123456789") == std::string::npos && part.size() < 6) {
        size_t i = std::stoul(part);
        if (i < model.images.size()) return &model.images[i];
    }
    return nullptr;
}

std::shared_ptr<Texture> ReadImage(const std::filesystem::path& file, const std::string& part, std::string& error) {
    tinygltf::Model model;
    if (!gltf::ReadFile(file, model, error)) return nullptr;
    const tinygltf::Image* img = FindImage(model, part);
    if (!img) return error = part.empty() ? "the file holds no image" : "the file has no image '" + part + "'", nullptr;
    // The exact byte count is required because the loop below indexes the pixels without further
    // checks.
    if (img->width <= 0 || img->height <= 0 || img->bits != 8 || img->component < 1 || img->component > 4 ||
        img->image.size() != size_t(img->width) * img->height * img->component)
        return error = "an image of the file could not be decoded", nullptr;
    auto t = std::make_shared<Texture>();
    t->width = img->width;
    t->height = img->height;
    t->pixels.resize(size_t(img->width) * img->height * 4);
    for (size_t i = 0; i < size_t(img->width) * img->height; ++i) {
        const unsigned char* p = &img->image[i * img->component];
        uint8_t* q = &t->pixels[i * 4];
        q[0] = p[0];
        // One or two components mean grey, with the second as alpha; three or four mean colour. So
        // (90, 128) becomes (90, 90, 90, 128), and (10, 20, 30) gets alpha 255.
        q[1] = img->component >= 3 ? p[1] : p[0];
        q[2] = img->component >= 3 ? p[2] : p[0];
        q[3] = img->component == 4 ? p[3] : img->component == 2 ? p[1] : 255;
    }
    return t;
}

// Initialising these constants registers the reader for both file extensions.
const bool kGlb = RegisterTextureFileReader(".glb", ReadImage);
const bool kGltf = RegisterTextureFileReader(".gltf", ReadImage);

}  // namespace
}  // namespace tg
