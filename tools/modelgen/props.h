#pragma once
// The props that make a hunting ground a place (`models/props.glb`), rigid, in metres on y = 0:
// - `bush_<biome>` for the six biomes: a dense low thicket of leaf clusters, 1.3-1.6 m high and 2.4-2.8 m
//   wide, big enough to hide a fox or a crouching boar; it sways (TEXCOORD_0.y).
// - `grass_tuft`: a tuft of six blades 0.5 m high, pale so the ground's palette tints it; sways from the tips.
// - `fence`: one 3 m section (two split-rail posts and two rails) along +x from the origin, to be repeated.
// - `hide`: a hunting stand, a boxed seat on four splayed legs 3 m up with a ladder, open to the front (+z).
// - `signpost`: two posts with a little roof for a 2.6 x 1.3 m board at 1.1-2.4 m (the board is the
//   template's textured box).
#include "model.h"

namespace modelgen {

Model BuildProps();

}  // namespace modelgen
