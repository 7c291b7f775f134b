// The renderer's warm-up in a real GL context (Xvfb in CI): every pass state it draws in is one the driver
// takes without an error, and it leaves the state the passes start from, however early it is stopped.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "gl_window_test.h"
#include "platform/render/gl_renderer.h"

namespace {

using WarmUpWindowTest = tg::testing::GlWindowTest;

// A rectangle of the GL state (GL_VIEWPORT, GL_SCISSOR_BOX): x, y, width, height.
std::array<GLint, 4> Box(GLenum what) {
    std::array<GLint, 4> box{};
    glGetIntegerv(what, box.data());
    return box;
}

GLint Integer(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

// Draws after `stopAfter` checks of `enough` are skipped (-1: none), as when the first scene's load ends
// part way through.
TEST_F(WarmUpWindowTest, EveryStateDrawsWithoutAnErrorAndTheStartingStateIsLeft) {
    for (const int stopAfter : {-1, 0, 1, 7, 19}) {
        SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " draws");
        auto renderer = std::make_unique<tg::GlRenderer>();
        while (glGetError() != GL_NO_ERROR) {}
        glViewport(3, 4, 50, 40);
        glScissor(1, 2, 30, 20);
        int checks = 0;
        renderer->WarmUp([&] { return stopAfter >= 0 && checks++ >= stopAfter; });
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(Box(GL_VIEWPORT), (std::array<GLint, 4>{3, 4, 50, 40}));
        EXPECT_EQ(Box(GL_SCISSOR_BOX), (std::array<GLint, 4>{1, 2, 30, 20}));
        for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST})
            EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
        EXPECT_EQ(Integer(GL_DEPTH_WRITEMASK), GL_TRUE);
        EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LESS);
        EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_ONE);
        EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ZERO);
        EXPECT_EQ(Integer(GL_CURRENT_PROGRAM), 0);
        EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);
        EXPECT_EQ(Integer(GL_VERTEX_ARRAY_BINDING), 0);
        EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
        renderer.reset();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The window's pixels stay as they were: its first frame must not show what the warm-up drew.
TEST_F(WarmUpWindowTest, LeavesTheWindowsPixelsAlone) {
    auto renderer = std::make_unique<tg::GlRenderer>();
    glViewport(0, 0, 64, 48);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->WarmUp();
    unsigned char px[4] = {};
    for (const int x : {0, 1, 32}) {
        glReadPixels(x, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_NEAR(px[0], 64, 1) << "x " << x;
        EXPECT_NEAR(px[1], 128, 1) << "x " << x;
        EXPECT_NEAR(px[2], 191, 1) << "x " << x;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
