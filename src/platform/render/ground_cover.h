#pragma once
// Where the drawn ground surely hides the sky. llvmpipe has no hierarchical depth: a sky drawn over the
// whole screen still depth-tests every pixel the ground already filled, so the sky leaves out the parts of
// its grid whose every corner looks down onto a terrain. Render-module internal.
#include "platform/core/math.h"

namespace tg {

// A terrain's square of ground and its lowest height (world metres).
struct GroundExtent {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float lowest = 0;
};

// True when the ray from `from` along `dir` meets the ground of `g` no deeper than `maxDepth` along it
// (`dir` is scaled so that its length along the view axis is 1: the ray parameter is the view depth).
// Sound only when `from` lies above the ground under it: the ray then crosses the surface before it
// reaches the lowest height, as long as it stays over the square.
bool RayMeetsGround(const GroundExtent& g, Vector3 from, Vector3 dir, float maxDepth);

}  // namespace tg
