// The window's swap given to the render system: a drawn frame is shown just before the next frame's first
// drawing, whole, and the last one when asked.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gl_window_test.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_system.h"

namespace tg {
namespace {

using testing::GlWindowTest;

struct Rgb {
    int r, g, b;
};

// The middle pixel of the back buffer: what a swap now would show.
Rgb BackBufferMiddle(int w, int h) {
    unsigned char px[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
}

using PresentWindowTest = GlWindowTest;

TEST_F(PresentWindowTest, EachFrameIsShownWholeBeforeTheNextIsDrawn) {
    const int W = kWidth, H = kHeight;
    SDL_Window* window = window_;
    EngineOptions o;
    o.info.headless = false;
    auto engine = std::make_unique<Engine>(std::move(o));
    engine->info().screenWidth = W;
    engine->info().screenHeight = H;
    engine->AddSystem(std::make_unique<RenderSystem>(*engine));
    auto* rs = engine->system<RenderSystem>();
    rs->StartGpu();
    ASSERT_TRUE(rs->hasGpu());
    std::vector<Rgb> shown;  // the picture each swap showed
    rs->SetPresenter([&] {
        shown.push_back(BackBufferMiddle(W, H));
        SDL_GL_SwapWindow(window);
    });
    GameObject* go = engine->CreateGameObject("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;

    cam->backgroundColor = Color(1, 0, 0, 1);
    engine->Step(1.0f / 60);
    EXPECT_TRUE(shown.empty()) << "a frame waits for the next one's drawing";
    cam->backgroundColor = Color(0, 1, 0, 1);
    engine->Step(1.0f / 60);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0].r, 200) << "the first frame, shown whole before the second was drawn";
    EXPECT_LT(shown[0].g, 50);
    rs->PresentPending();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[1].g, 200) << "the last frame, shown when asked";
    EXPECT_LT(shown[1].r, 50);
    rs->PresentPending();
    EXPECT_EQ(shown.size(), 2u) << "nothing new to show";
}

}  // namespace
}  // namespace tg
