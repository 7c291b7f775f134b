#pragma once
// The house adverts' pictures, painted in code in the game's own look: faceted low-poly hills lit from the
// sun's side, a sky by time of day with fog at the horizon, trees by biome, grass in front, and one animal in
// silhouette with a rim of light. The texture recipe "house_advert" makes one:
//
//   {"recipe": "house_advert", "biome": "meadow", "time": "dawn", "animal": "stag", "seed": 3,
//    "width": 640, "height": 360}
//
// biome: meadow, pine, savanna, wetland, snow, autumn. time: dawn, noon, dusk, overcast.
// animal: stag, boar, rhino, fox, wolf, hippo, none. Same fields, same picture.
#include <memory>
#include <string>

namespace tg {

struct Texture;

struct AdvertPicture {
    std::string biome = "meadow", time = "noon", animal = "stag";
    int seed = 1;
    int width = 640, height = 360;
    bool faceLeft = true;  // "facing": "left" (default) or "right"
};

// Nullptr and `error` for an unknown biome, time or animal, or a size outside 16..2048.
std::shared_ptr<Texture> PaintAdvertPicture(const AdvertPicture& picture, std::string& error);

}  // namespace tg
