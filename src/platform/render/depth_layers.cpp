#include "platform/render/depth_layers.h"

namespace tg {

std::vector<DepthLayer> DepthLayers(const std::vector<CameraClearFlags>& clears) {
    std::vector<DepthLayer> layers(clears.size(), DepthLayer::Whole);
    for (size_t i = 1; i < clears.size(); ++i) {
        if (clears[i] != CameraClearFlags::Depth) continue;
        for (size_t j = 0; j < i; ++j) layers[j] = DepthLayer::Behind;
        layers[i] = DepthLayer::Overlay;
        break;
    }
    return layers;
}

}  // namespace tg
