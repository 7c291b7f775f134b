#pragma once
// The animals of the house adverts as side-view silhouettes, drawn into coverage masks: the body (painted
// in the animal's colour with a rim of light) and its light markings (a fox's tail tip and chest, a boar's
// tusks). Shapes are given in body lengths from the ground point under the body, facing right, y up.
#include <string>

#include "platform/ads/painting.h"

namespace tg {

struct AnimalLook {
    Color coat;
    Color marks;
    float length = 0.4f;  // body length as a fraction of the picture height
};

// False for an unknown kind. "none" is a known kind that draws nothing.
bool KnownAnimal(const std::string& kind);
AnimalLook LookOf(const std::string& kind);

// `ground`: pixels; `length`: body length in pixels; `faceLeft` mirrors the animal.
void DrawAnimal(const std::string& kind, Point ground, float length, bool faceLeft, Mask& body, Mask& marks);

}  // namespace tg
