// A paused scene's kept picture: what the window shows is the picture a fresh drawing gives, pixel for
// pixel, at render scale 1 and below, in the window and in a capture; a change while paused shows at once.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gl_window_test.h"
#include "platform/core/engine.h"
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

struct StillSceneWindowTest : GlWindowTest {
    std::unique_ptr<Engine> engine;
    RenderSystem* rs = nullptr;
    GameObject *cam = nullptr, *box = nullptr;
    Pixels shown;  // the back buffer as the last swap showed it

    void Open(float scale) {
        EngineOptions o;
        o.info.headless = false;
        engine = std::make_unique<Engine>(std::move(o));
        engine->info().screenWidth = kWidth;
        engine->info().screenHeight = kHeight;
        engine->AddSystem(std::make_unique<RenderSystem>(*engine));
        rs = engine->system<RenderSystem>();
        rs->StartGpu();
        ASSERT_TRUE(rs->hasGpu());
        rs->SetRenderScaleOverride(scale);
        rs->SetPresenter([this] {
            shown.assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, shown.data());
            SDL_GL_SwapWindow(window_);
        });
        // Sky, sun, clouds (they drift by game time), a lit box and its shadow-free ground.
        cam = engine->CreateGameObject("cam");
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
        GameObject* sun = engine->CreateGameObject("sun");
        sun->AddComponent<Light>();
        sun->transform()->SetRotation(Quaternion::Euler(40, 20, 0));
        auto* look = sun->AddComponent<RenderSettings>();
        look->timeOfDay = "dusk";
        look->weather = "cloudy";
        box = engine->CreateGameObject("box");
        box->transform()->SetPosition({0.5f, 0, 4});
        box->transform()->SetRotation(Quaternion::Euler(20, 30, 0));
        box->AddComponent<MeshRenderer>()->mesh.ptr = std::make_shared<Mesh>(MakePrimitive(Primitive::Box));
        engine->Step(1.0f / 60);  // in play: drawn as ever
        engine->time().timeScale = 0.0f;
    }
    // One frame, and what it put on screen.
    Pixels Frame() {
        engine->Step(1.0f / 60);
        rs->PresentPending();
        return shown;
    }
    Pixels Fresh() {
        rs->SetKeepStillScenes(false);
        Pixels p = Frame();
        EXPECT_FALSE(rs->keptScene());
        rs->SetKeepStillScenes(true);
        return p;
    }
    Image Capture() {
        Image got;
        EXPECT_TRUE(rs->RequestCapture(1, [&](const Image& img) { got = img; }));
        Frame();
        return got;
    }
};

TEST_F(StillSceneWindowTest, TheKeptPictureIsTheFreshOneAndAChangeShowsAtOnce) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Open(scale);
        Frame();  // paused: drawn once more, into the picture that is kept
        EXPECT_FALSE(rs->keptScene());
        const Pixels kept = Frame();
        ASSERT_TRUE(rs->keptScene()) << "a paused frame with nothing changed shows the kept picture";
        EXPECT_TRUE(kept == Fresh()) << "kept and freshly drawn differ";
        // A frame drawn without keeping lets the picture go: drawn into it again, then kept.
        EXPECT_TRUE(Frame() == kept);
        EXPECT_TRUE(Frame() == kept);
        EXPECT_TRUE(rs->keptScene());

        const Image keptShot = Capture();
        EXPECT_TRUE(rs->keptScene());
        rs->SetKeepStillScenes(false);
        const Image freshShot = Capture();
        rs->SetKeepStillScenes(true);
        EXPECT_TRUE(keptShot.rgba == freshShot.rgba) << "a capture of the kept picture differs from a fresh one";
        Frame();
        Frame();
        ASSERT_TRUE(rs->keptScene()) << "kept again after the captures";

        box->transform()->SetPosition({-0.5f, 0.2f, 4});  // moved while paused
        const Pixels moved = Frame();
        EXPECT_FALSE(rs->keptScene()) << "a moved object draws anew";
        EXPECT_FALSE(moved == kept) << "the move shows on the first frame after it";
        EXPECT_TRUE(Frame() == moved);
        EXPECT_TRUE(rs->keptScene());
        EXPECT_TRUE(Fresh() == moved);

        cam->transform()->SetRotation(Quaternion::Euler(0, 8, 0));  // the view turned while paused
        const Pixels turned = Frame();
        EXPECT_FALSE(rs->keptScene());
        EXPECT_FALSE(turned == moved);
        EXPECT_TRUE(Fresh() == turned);

        engine->time().timeScale = 1.0f;  // resumed: every frame drawn, the clouds drift on
        Frame();
        EXPECT_FALSE(rs->keptScene());
        engine.reset();
    }
}

}  // namespace
}  // namespace tg
