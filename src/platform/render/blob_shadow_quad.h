#pragma once
// Blob shadows laid on the ground they fall on: a grid of corners round the shadow's foot (cells under a
// metre, 2 x 2 to 6 x 6 by the radius), each at the ground's height under it plus a hair, so the disc follows a slope or a hump instead of cutting into the
// uphill side and floating over the downhill one. Where there is no ground under a corner, or the ground
// there is far from the foot's height (a thing on a rock, a ledge), that corner stays level with the foot.
// Render-module internal.
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace tg {

class Engine;

// The ground's height under (x, z); false where there is none.
using GroundHeight = std::function<bool(float x, float z, float& y)>;
// The scene's live terrains (the first whose area holds the point), never below the ground as drawn or as
// the collider has it.
GroundHeight SceneGround(const Engine& engine);

constexpr float kShadowLift = 0.08f;  // metres above the ground, against the ground's own depth
// Cells across a disc of this radius.
int BlobShadowCells(float radius);
// Appends the disc's triangles (two per cell, uv 0..1 across it, black at `opacity`) to `out`.
void AppendBlobShadow(std::vector<MeshVertex>& out, Vector3 foot, float radius, float opacity, const GroundHeight& ground);

}  // namespace tg
