/*
 * Steps a headless engine holding a camera, a mesh, a line and particles, then renders once by
 * hand, to show that the scene runs without a GPU: nothing is drawn, yet particles and bounds are
 * still worked out.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"

namespace tg {
namespace {

TEST(HeadlessRender, ASceneWithEveryRenderPieceRunsWithoutGl) {
    EngineOptions o;
    o.info.headless = true;
    auto engine = std::make_unique<Engine>(std::move(o));
    engine->AddSystem(std::make_unique<RenderSystem>(*engine));
    auto* rs = engine->system<RenderSystem>();
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->hasGpu());
    EXPECT_FALSE(rs->RequestCapture(1, [](const Image&) { FAIL() << "no picture without a window"; }));

    GameObject* cam = engine->CreateGameObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* box = engine->CreateGameObject("box");
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->mesh.ptr = std::make_shared<Mesh>(MakePrimitive(Primitive::Box));
    box->AddComponent<LineRenderer>()->positions = {{0, 0, 0}, {1, 1, 1}};
    auto* ps = box->AddComponent<ParticleSystem>();
    // Ten steps are a sixth of a second, in which the particle system must have emitted something
    // for the count below.
    for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);
    Camera::main(*engine)->Render();
    EXPECT_EQ(rs->drawCalls(), 0);
    EXPECT_GT(ps->particleCount(), 0);
    Vector3 c;
    float r;
    ASSERT_TRUE(mr->WorldBounds(c, r));
    // Half the diagonal of a box with sides of 1: sqrt(1 + 1 + 1) / 2, about 0.866.
    EXPECT_NEAR(r, std::sqrt(3.0f) * 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tg
