#pragma once
// The six hunted animals: one skeleton shared by all (the joints the animal templates and clips name), a
// lofted, faceted body per species, and its clips.
#include <string>
#include <vector>

#include "model.h"

namespace modelgen {

// Joint (and node) numbers of the quadruped skeleton.
enum Joint { kRoot, kBody, kNeck, kHead, kEarL, kEarR, kTail, kLegFL, kLegFR, kLegBL, kLegBR, kJointCount };

enum class Extra { None, Antlers, Tusks, Horns, Ruff, Barrel };

struct Species {
    std::string name;
    // Joints in the template's space (before the template's own scale), as the animal templates place them.
    Vector3 neck, head, tail, legFront, legBack, ear;  // legs and ears: the left one (x < 0); head, ear: local
    // Body: from the rump (z = rear) to the chest (z = front), half width and half height at the middle.
    float rear, front, halfWidth, halfHeight, chest;   // chest: front rings' size against the middle's
    float neckRadius, headLength, headWidth, headHeight;
    float earSize, tailLength, tailWidth, legWidth;
    Color coat, belly, legs, hoof, accent;
    Extra extra;
};

const std::vector<Species>& AllSpecies();
Model BuildAnimal(const Species& s);
// `<name>_impostor`: the outline drawn far away, every corner on the animal's own joint (kRoot).
MeshData BuildImpostor(const Species& s);
void AddAnimalClips(Model& model);

}  // namespace modelgen
