/*
 * Plans a frame's camera draws from the clear flags alone: DepthLayers gives each camera its depth
 * share, and CameraSteps turns those into ordered steps.
 */
#include "platform/render/depth_layers.h"

namespace tg {

std::vector<DepthLayer> DepthLayers(const std::vector<CameraClearFlags>& clears) {
    std::vector<DepthLayer> layers(clears.size(), DepthLayer::Whole);
    // Starts at 1: the first camera has nothing before it to overlay. Skybox, Depth, Depth gives
    // Behind, Overlay, Whole.
    for (size_t i = 1; i < clears.size(); ++i) {
        if (clears[i] != CameraClearFlags::Depth) continue;
        for (size_t j = 0; j < i; ++j) layers[j] = DepthLayer::Behind;
        layers[i] = DepthLayer::Overlay;
        break;
    }
    return layers;
}

std::vector<CameraStep> CameraSteps(const std::vector<CameraClearFlags>& clears) {
    const std::vector<DepthLayer> layers = DepthLayers(clears);
    std::vector<CameraStep> steps;
    size_t i = 0;
    if (layers.size() >= 2 && layers[1] == DepthLayer::Overlay) {
        steps = {{0, DepthLayer::Behind, kCameraClear},
                 {1, DepthLayer::Overlay, kCameraOpaque},
                 {0, DepthLayer::Behind, kCameraOpaque | kCameraRest},
                 {1, DepthLayer::Overlay, kCameraRest}};
        i = 2;
    }
    // An overlay at index 2 or later is drawn in turn, still without its clear.
    for (; i < layers.size(); ++i)
        steps.push_back({i, layers[i], layers[i] == DepthLayer::Overlay ? kCameraOpaque | kCameraRest : kCameraAll});
    return steps;
}

}  // namespace tg
