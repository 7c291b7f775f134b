#pragma once
// The sky's extras, built each frame as camera-facing quads in world space for the renderer's stream: the
// sun's disc and glow, clouds drifting with the wind, and the rain or snow falling in a box around the
// camera. Positions follow from the game clock alone (nothing is simulated), so they cost no update and
// look the same at any frame rate. Render-module internal; CPU only, so tests read it headless.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_look.h"

namespace tg {

struct SkyView {
    Vector3 position, right, up, forward;  // the camera's
    float farClip = 1000;
    Vector3 towardSun{0, 1, 0};            // unit, from the ground to the sun
    float time = 0;                        // game seconds
};

// The sun's glow then its disc (two quads; none when the look hides the sun or it is below the horizon).
void PushSun(std::vector<MeshVertex>& out, const SceneLook& look, const SkyView& view);
// One quad per cloud, more and wider as `look.clouds` rises; uv over the whole cloud picture.
void PushClouds(std::vector<MeshVertex>& out, const SceneLook& look, const SkyView& view);
// Streaks of rain or flakes of snow within `radius` metres of the camera; none for a dry look.
void PushPrecipitation(std::vector<MeshVertex>& out, const SceneLook& look, const SkyView& view, float radius = 18);

// How many clouds a look shows.
int CloudCount(const SceneLook& look);

}  // namespace tg
