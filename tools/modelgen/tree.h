#pragma once
// Trees: three species for each biome, grown by species rules (a bending trunk, branches, lumpy leaf
// clusters, conifer tiers or an umbrella crown) to a unit height: the foot at the origin, the top at y = 1,
// so the forest scales each tree to its own height. One file per biome (`trees_<biome>.glb`) with, per
// species N = 1..3, `treeN` (near, 200-600 triangles), `treeN_low` (60-160) and `treeN_far` (two crossed
// cards cut to the near tree's outline and coloured like it). Rigid meshes whose TEXCOORD_0.y is the sway
// weight: 0 at the foot, growing with height and towards the crown's rim.
#include <string>
#include <vector>

#include "builder.h"
#include "model.h"

namespace modelgen {

enum class Crown {
    Clusters,  // round broadleaf: leaf clusters on branches (oak, maple, alder)
    Column,    // tall and narrow: clusters stacked up the trunk (poplar, cypress)
    Tiers,     // conifer: jagged cones stacked up the trunk (spruce, fir)
    Tuft,      // tall bare trunk with a few flat clusters at the top (scots pine)
    Umbrella,  // flat and wide on forked limbs (acacia)
    Weeping,   // clusters that hang (willow)
    Bare,      // no leaves: branches and twigs (winter birch)
};

struct TreeSpecies {
    std::string name;   // what it is (documentation; the file names it treeN)
    Crown crown;
    float trunkTop;     // where the trunk ends, share of the height
    float trunkRadius;  // at the foot, share of the height
    float crownRadius;  // share of the height
    float crownBase;    // where the leaves start, share of the height
    int clusters;       // leaf clusters (or tiers) of the near tree
    Color bark, leaves, leaves2;
    int seed;
    float snow = 0;     // share of white on upward facets
    bool bandedBark = false;  // birch: light bark with dark bands
    float taper = 0.55f;      // how much thinner the trunk is at its top than at its foot
};

struct TreeBiome {
    std::string biome;
    std::vector<TreeSpecies> species;  // three
};

const std::vector<TreeBiome>& AllTreeBiomes();  // tree_kinds.cpp
Model BuildTrees(const TreeBiome& biome);

// A lumpy faceted leaf cluster round `centre` (an ellipsoid of `rows` x `sides` facets, bumped by `seed`):
// `own` colour, blending to `light` where it faces the sky and darker underneath. Trees and bushes.
void LeafCluster(Builder& b, Vector3 centre, Vector3 radii, int rows, int sides, Color own, Color light, int seed);

// The two crossed cards of a far tree, cut to the near mesh's outline band by band (tree_far.cpp).
MeshData FarCards(const MeshData& near, const std::string& name);

}  // namespace modelgen
