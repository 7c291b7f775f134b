// The trees of each biome, their proportions and colours (art.md's palettes: greens of the meadow, dark pines,
// dry savanna olive, fresh wetland green, snowed conifers, autumn's orange and gold).
#include "tree.h"

namespace modelgen {

namespace {
// Several trees share each of these barks, so a change here recolours them together: kBark serves
// oak, maple and russet oak, while kDarkBark serves the spruces, the firs and alder. Trees with a
// bark of their own spell it out in their row.
constexpr Color kBark{0.36f, 0.25f, 0.16f, 1}, kDarkBark{0.30f, 0.21f, 0.15f, 1}, kGreyBark{0.42f, 0.38f, 0.33f, 1};
// Winter birch passes this for all three of its colours, so a change reaches more than the trunks
// there.
constexpr Color kBirch{0.86f, 0.84f, 0.78f, 1};
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference; later calls return the same vector.
const std::vector<TreeBiome>& AllTreeBiomes() {
    // Rows are filled by position, and swapping two neighbouring floats still compiles. Values
    // left off the end take their defaults, so birch must write 0 to reach its true, and baobab 0,
    // false to reach 0.3f. The integer after the colours differs for every tree: tens count the
    // biome, units the tree within it, so 32 is baobab, second in the third biome. Snowy spruce,
    // snowy fir and golden birch repeat the proportions of spruce, fir and birch as plain copies,
    // so an edit to one does not carry over.
    static const std::vector<TreeBiome> biomes = {
        {"meadow",
         {{"oak", Crown::Clusters, 0.45f, 0.045f, 0.36f, 0.34f, 9, kBark, {0.17f, 0.35f, 0.16f, 1}, {0.32f, 0.50f, 0.20f, 1}, 11},
          {"birch", Crown::Clusters, 0.62f, 0.028f, 0.22f, 0.42f, 7, kBirch, {0.30f, 0.48f, 0.20f, 1}, {0.46f, 0.60f, 0.24f, 1}, 12,
           0, true},
          {"poplar", Crown::Column, 0.5f, 0.032f, 0.15f, 0.2f, 8, kGreyBark, {0.20f, 0.38f, 0.17f, 1}, {0.34f, 0.50f, 0.22f, 1}, 13}}},
        {"pine",
         {{"spruce", Crown::Tiers, 0.3f, 0.03f, 0.26f, 0.12f, 6, kDarkBark, {0.10f, 0.25f, 0.15f, 1}, {0.16f, 0.34f, 0.20f, 1}, 21},
          {"scots pine", Crown::Tuft, 0.78f, 0.03f, 0.24f, 0.62f, 6, {0.52f, 0.30f, 0.18f, 1}, {0.14f, 0.30f, 0.17f, 1},
           {0.22f, 0.38f, 0.20f, 1}, 22},
          {"fir", Crown::Tiers, 0.25f, 0.032f, 0.2f, 0.08f, 7, kDarkBark, {0.08f, 0.22f, 0.16f, 1}, {0.13f, 0.30f, 0.19f, 1}, 23}}},
        {"savanna",
         {{"acacia", Crown::Umbrella, 0.6f, 0.035f, 0.5f, 0.72f, 6, {0.40f, 0.30f, 0.21f, 1}, {0.32f, 0.42f, 0.18f, 1},
           {0.44f, 0.50f, 0.22f, 1}, 31},
          {"baobab", Crown::Tuft, 0.7f, 0.11f, 0.3f, 0.66f, 5, {0.52f, 0.44f, 0.38f, 1}, {0.34f, 0.44f, 0.20f, 1},
           {0.42f, 0.50f, 0.22f, 1}, 32, 0, false, 0.3f},
          {"thorn tree", Crown::Clusters, 0.38f, 0.035f, 0.4f, 0.4f, 7, {0.38f, 0.28f, 0.20f, 1}, {0.40f, 0.46f, 0.20f, 1},
           {0.54f, 0.54f, 0.26f, 1}, 33}}},
        {"wetland",
         {{"willow", Crown::Weeping, 0.45f, 0.05f, 0.38f, 0.3f, 9, kGreyBark, {0.30f, 0.46f, 0.22f, 1}, {0.44f, 0.58f, 0.28f, 1}, 41},
          {"alder", Crown::Clusters, 0.5f, 0.035f, 0.26f, 0.36f, 8, kDarkBark, {0.16f, 0.34f, 0.18f, 1}, {0.24f, 0.44f, 0.22f, 1}, 42},
          {"swamp cypress", Crown::Column, 0.35f, 0.05f, 0.2f, 0.22f, 8, {0.44f, 0.30f, 0.22f, 1}, {0.22f, 0.40f, 0.20f, 1},
           {0.34f, 0.48f, 0.22f, 1}, 43}}},
        {"snow",
         {{"snowy spruce", Crown::Tiers, 0.3f, 0.03f, 0.26f, 0.12f, 6, kDarkBark, {0.10f, 0.24f, 0.18f, 1}, {0.14f, 0.30f, 0.22f, 1}, 51,
           0.8f},
          {"snowy fir", Crown::Tiers, 0.25f, 0.032f, 0.2f, 0.08f, 7, kDarkBark, {0.09f, 0.21f, 0.17f, 1}, {0.12f, 0.27f, 0.20f, 1}, 52,
           0.8f},
          {"winter birch", Crown::Bare, 0.7f, 0.03f, 0.26f, 0.4f, 7, kBirch, kBirch, kBirch, 53, 0.6f, true}}},
        {"autumn",
         {{"maple", Crown::Clusters, 0.45f, 0.04f, 0.34f, 0.34f, 9, kBark, {0.78f, 0.34f, 0.10f, 1}, {0.90f, 0.52f, 0.14f, 1}, 61},
          {"golden birch", Crown::Clusters, 0.62f, 0.028f, 0.22f, 0.42f, 7, kBirch, {0.80f, 0.58f, 0.14f, 1},
           {0.92f, 0.74f, 0.24f, 1}, 62, 0, true},
          {"russet oak", Crown::Clusters, 0.42f, 0.045f, 0.36f, 0.32f, 9, kBark, {0.56f, 0.30f, 0.12f, 1}, {0.70f, 0.42f, 0.16f, 1},
           63}}},
    };
    return biomes;
}

}  // namespace modelgen
