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

// The parts of one camera's draw, in their order: its clear; its opaque meshes; the rest (sky, sun and
// clouds, blob shadows, transparent meshes, lines, particles, rain or snow).
enum CameraPart : unsigned { kCameraClear = 1, kCameraOpaque = 2, kCameraRest = 4, kCameraAll = 7 };

struct CameraStep {
    size_t camera = 0;  // index in the frame's cameras
    DepthLayer layer = DepthLayer::Whole;
    unsigned parts = kCameraAll;
};

// The frame's steps. An overlay right after the first camera has its opaque meshes drawn between that
// camera's clear and its meshes: the rifle then hides the world's pixels behind it from the depth test
// before they are shaded (its depth share is nearer, so nothing of the world can cover it), and its
// blended parts still go last, over the world. An overlay never clears.
std::vector<CameraStep> CameraSteps(const std::vector<CameraClearFlags>& clears);

}  // namespace tg
