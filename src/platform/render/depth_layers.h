#pragma once
// Where each camera of a frame puts its depths in the frame's one depth buffer. Whole: all of it (the
// camera clears as it says). Behind: the far part, for the cameras before an overlay. Overlay: the near
// part, without clearing the depth (everything before it lies in the far part), which saves a software
// renderer a sweep over the whole buffer. The overlay is the first camera after the first that clears
// only depth (a weapon camera); the cameras after it use the whole range and clear as they say.
#include <vector>

#include "platform/render/camera.h"

namespace tg {

enum class DepthLayer { Whole, Behind, Overlay };

// One layer a camera, in the frame's draw order.
std::vector<DepthLayer> DepthLayers(const std::vector<CameraClearFlags>& clears);

}  // namespace tg
