// A paused, still game leaves its frames out: after the first frame that shows the kept picture nothing
// more is drawn or swapped, and anything that changes the picture (a GUI hover or click, a turned camera,
// a camera drawn by hand changed, the window exposed, a capture, game time running again) draws and swaps
// in the very frame, the pixels those of a fresh drawing. The same at 10 and 60 frames a second (a camera
// drawn by hand refreshes by time).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gl_window_test.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_system.h"
#include "platform/input/event_input.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"

namespace tg {
namespace {

using testing::GlWindowTest;
using Pixels = std::vector<unsigned char>;

// A button (top left), a box shown once it was clicked, and a camera drawn by hand (the minimap's way).
struct PauseBoard : Behaviour {
    Camera* hand = nullptr;
    bool clicked = false;
    void OnGUI() override {
        hand->Render();
        if (GUI::Button({2, 2, 20, 14}, "")) clicked = !clicked;
        if (clicked) GUI::Box({2, 30, 20, 14}, "");
    }
};

struct StillFrameWindowTest : GlWindowTest {
    std::unique_ptr<Engine> engine;
    RenderSystem* rs = nullptr;
    EventInput* input = nullptr;
    GameObject* cam = nullptr;
    PauseBoard* board = nullptr;
    Pixels shown;  // the back buffer as the last swap showed it
    int swaps = 0;
    float dt = 1.0f / 60;

    void Open() {
        EngineOptions o;
        o.info.headless = false;
        auto events = std::make_unique<EventInput>();
        input = events.get();
        input->SetDrawableSize(kWidth, kHeight);
        o.input = std::move(events);
        engine = std::make_unique<Engine>(std::move(o));
        engine->info().screenWidth = kWidth;
        engine->info().screenHeight = kHeight;
        engine->AddSystem(std::make_unique<RenderSystem>(*engine));
        engine->AddSystem(std::make_unique<GuiSystem>(*engine));
        rs = engine->system<RenderSystem>();
        rs->StartGpu();
        ASSERT_TRUE(rs->hasGpu());
        rs->SetPresenter([this] {
            ++swaps;
            shown.assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, shown.data());
            SDL_GL_SwapWindow(window_);
            // The back buffer after a swap holds nothing sure: junk, so a frame drawn in part shows it.
            const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            if (scissor) glEnable(GL_SCISSOR_TEST);
        });
        cam = engine->CreateGameObject("cam");
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
        GameObject* sun = engine->CreateGameObject("sun");
        sun->AddComponent<Light>();
        sun->transform()->SetRotation(Quaternion::Euler(40, 20, 0));
        sun->AddComponent<RenderSettings>()->weather = "cloudy";
        GameObject* box = engine->CreateGameObject("box");
        box->transform()->SetPosition({0.5f, 0, 4});
        box->transform()->SetRotation(Quaternion::Euler(20, 30, 0));
        box->AddComponent<MeshRenderer>()->mesh.ptr = std::make_shared<Mesh>(MakePrimitive(Primitive::Box));
        GameObject* above = engine->CreateGameObject("hand camera");
        above->transform()->SetPosition({0.5f, 10, 4});
        above->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
        auto* hand = above->AddComponent<Camera>();
        hand->enabled = false;  // drawn by hand only
        hand->clearFlags = CameraClearFlags::SolidColor;
        hand->backgroundColor = Color(0.2f, 0.6f, 0.3f, 1);
        hand->rect = {0.5f, 0.5f, 0.5f, 0.5f};
        board = engine->CreateGameObject("board")->AddComponent<PauseBoard>();
        board->hand = hand;
        Frame();  // in play: drawn and swapped as ever
        engine->time().timeScale = 0.0f;
    }
    Pixels Frame() {
        engine->Step(dt);
        rs->PresentPending();
        return shown;
    }
    // Paused frames until one is left out; how many were drawn.
    int Settle() {
        for (int i = 0; i < 20; ++i) {
            Frame();
            if (rs->skippedFrame()) return i;
        }
        ADD_FAILURE() << "still frames are never left out";
        return -1;
    }
    // The frame drawn anew from scratch: nothing kept, nothing left out.
    Pixels Fresh() {
        rs->SetKeepStillScenes(false);
        rs->SetSkipStillFrames(false);
        Pixels p = Frame();
        EXPECT_FALSE(rs->keptScene());
        rs->SetKeepStillScenes(true);
        rs->SetSkipStillFrames(true);
        return p;
    }
    // One frame after `change`: it must be drawn and swapped at once.
    Pixels Changed() {
        const int before = swaps;
        Pixels p = Frame();
        EXPECT_FALSE(rs->skippedFrame());
        EXPECT_EQ(swaps, before + 1) << "the change is swapped in its own frame";
        return p;
    }
    void NoSwaps(int frames) {
        const int before = swaps;
        for (int i = 0; i < frames; ++i) {
            Frame();
            EXPECT_TRUE(rs->skippedFrame()) << "frame " << i;
        }
        EXPECT_EQ(swaps, before) << "a still game swaps nothing";
    }
};

TEST_F(StillFrameWindowTest, AStillGameSwapsNothingAndAChangeShowsAtOnce) {
    for (float step : {1.0f / 60, 1.0f / 10}) {
        SCOPED_TRACE(step);
        dt = step;
        swaps = 0;
        Open();
        const int drawn = Settle();
        EXPECT_LE(drawn, 4) << "drawn before the frames were left out";
        const Pixels still = shown;
        NoSwaps(30);  // three seconds at 10 fps: the hand camera's refreshes would come due many times
        EXPECT_TRUE(shown == still);
        EXPECT_TRUE(Fresh() == still) << "the frame on screen is the one a fresh drawing gives";
        Settle();

        input->Apply(InputEvent::PointerAt({10, 8}));  // over the button: its hover look
        const Pixels hover = Changed();
        EXPECT_FALSE(hover == still);
        EXPECT_TRUE(Fresh() == hover);
        Settle();
        NoSwaps(5);

        input->Apply(InputEvent::Button(0, true));
        Changed();  // pressed look
        input->Apply(InputEvent::Button(0, false));
        const Pixels clicked = Changed();
        ASSERT_TRUE(board->clicked);
        EXPECT_TRUE(Fresh() == clicked);
        Settle();
        NoSwaps(5);

        cam->transform()->SetRotation(Quaternion::Euler(0, 8, 0));  // the view turned while paused
        const Pixels turned = Changed();
        EXPECT_FALSE(turned == clicked);
        Settle();
        EXPECT_TRUE(Fresh() == turned);
        Settle();

        board->hand->backgroundColor = Color(0.8f, 0.2f, 0.1f, 1);  // the map's own look changed while paused
        const Pixels recoloured = Changed();
        EXPECT_FALSE(recoloured == turned);
        EXPECT_TRUE(Fresh() == recoloured);
        Settle();
        NoSwaps(3);

        rs->ForceRedraw();  // the window was exposed: its pixels may be gone
        EXPECT_TRUE(Changed() == recoloured);
        NoSwaps(3);

        Image shot;
        ASSERT_TRUE(rs->RequestCapture(1, [&](const Image& img) { shot = img; }));
        EXPECT_TRUE(Changed() == recoloured) << "a capture draws the frame";
        EXPECT_EQ(shot.width, kWidth);
        NoSwaps(3);

        engine->time().timeScale = 1.0f;  // resumed: every frame drawn and swapped
        for (int i = 0; i < 3; ++i) Changed();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        engine.reset();
    }
}

}  // namespace
}  // namespace tg
