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

TEST(CameraSteps, AnOverlayRightAfterTheFirstCameraDrawsItsOpaqueMeshesBetweenThatCamerasClearAndItsMeshes) {
    using F = CameraClearFlags;
    using L = DepthLayer;
    constexpr unsigned clear = kCameraClear, opaque = kCameraOpaque, rest = kCameraRest, all = kCameraAll;
    struct Case {
        std::vector<F> clears;
        std::vector<CameraStep> steps;
    };
    const Case cases[] = {
        {{}, {}},
        {{F::Skybox}, {{0, L::Whole, all}}},
        {{F::Depth}, {{0, L::Whole, all}}},
        {{F::Skybox, F::Skybox}, {{0, L::Whole, all}, {1, L::Whole, all}}},
        // The world and the rifle: the world's clear, the rifle's meshes, the world, the rifle's blended parts.
        {{F::Skybox, F::Depth},
         {{0, L::Behind, clear}, {1, L::Overlay, opaque}, {0, L::Behind, opaque | rest}, {1, L::Overlay, rest}}},
        // A world that clears its colour too does so before the rifle is drawn.
        {{F::SolidColor, F::Depth, F::Skybox},
         {{0, L::Behind, clear}, {1, L::Overlay, opaque}, {0, L::Behind, opaque | rest}, {1, L::Overlay, rest},
          {2, L::Whole, all}}},
        // Behind a second camera the overlay keeps the usual order (that camera's clear could wipe it), and it
        // never clears.
        {{F::SolidColor, F::Nothing, F::Depth},
         {{0, L::Behind, all}, {1, L::Behind, all}, {2, L::Overlay, opaque | rest}}},
        {{F::Skybox, F::Depth, F::Depth},
         {{0, L::Behind, clear}, {1, L::Overlay, opaque}, {0, L::Behind, opaque | rest}, {1, L::Overlay, rest},
          {2, L::Whole, all}}},
    };
    for (const Case& c : cases) {
        const std::vector<CameraStep> steps = CameraSteps(c.clears);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.clears.size();
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].camera, c.steps[i].camera) << c.clears.size() << " step " << i;
            EXPECT_EQ(steps[i].layer, c.steps[i].layer) << c.clears.size() << " step " << i;
            EXPECT_EQ(steps[i].parts, c.steps[i].parts) << c.clears.size() << " step " << i;
        }
    }
}

TEST(CameraSteps, EveryCameraDrawsEachOfItsPartsOnceAndTheOverlayNeverClears) {
    using F = CameraClearFlags;
    const std::vector<std::vector<F>> frames = {
        {F::Skybox, F::Depth}, {F::SolidColor, F::Depth, F::Nothing}, {F::Nothing, F::Skybox, F::Depth, F::Depth},
        {F::Depth, F::Depth}, {F::Skybox, F::SolidColor}};
    for (const auto& clears : frames) {
        const std::vector<DepthLayer> layers = DepthLayers(clears);
        std::vector<unsigned> drawn(clears.size(), 0);
        for (const CameraStep& s : CameraSteps(clears)) {
            ASSERT_LT(s.camera, clears.size());
            EXPECT_EQ(drawn[s.camera] & s.parts, 0u) << "camera " << s.camera << " drew a part twice";
            EXPECT_EQ(s.layer, layers[s.camera]);
            // A camera's parts come in their order: nothing before its clear, its opaque meshes before the rest.
            EXPECT_LT(drawn[s.camera], s.parts & -s.parts) << "camera " << s.camera;
            drawn[s.camera] |= s.parts;
        }
        for (size_t i = 0; i < clears.size(); ++i) {
            const unsigned want = layers[i] == DepthLayer::Overlay ? kCameraOpaque | kCameraRest : kCameraAll;
            EXPECT_EQ(drawn[i], want) << "camera " << i << " of " << clears.size();
        }
    }
}

}  // namespace
}  // namespace tg
