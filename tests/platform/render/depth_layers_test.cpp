#include <gtest/gtest.h>

#include "platform/render/depth_layers.h"

namespace tg {
namespace {

TEST(DepthLayers, OnlyTheFirstDepthClearingCameraAfterTheFirstBecomesTheOverlay) {
    using F = CameraClearFlags;
    using L = DepthLayer;
    struct Case {
        std::vector<F> clears;
        std::vector<L> layers;
    };
    const Case cases[] = {
        {{}, {}},
        {{F::Skybox}, {L::Whole}},
        {{F::Depth}, {L::Whole}},  // nothing before it to keep apart from
        {{F::Skybox, F::Depth}, {L::Behind, L::Overlay}},  // the world and the rifle
        {{F::SolidColor, F::Nothing, F::Depth}, {L::Behind, L::Behind, L::Overlay}},
        // A second overlay clears as it says over the whole range (it would otherwise test against the first).
        {{F::Skybox, F::Depth, F::Depth}, {L::Behind, L::Overlay, L::Whole}},
        {{F::Skybox, F::Depth, F::Skybox}, {L::Behind, L::Overlay, L::Whole}},
        {{F::Skybox, F::Skybox}, {L::Whole, L::Whole}},
    };
    for (const Case& c : cases) EXPECT_EQ(DepthLayers(c.clears), c.layers) << c.clears.size();
}

}  // namespace
}  // namespace tg
