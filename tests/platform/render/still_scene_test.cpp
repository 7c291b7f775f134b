// The keep-or-draw decision of a still scene's picture: every input of the cameras' drawing, changed
// alone, makes the kept picture stale; a paused frame with nothing changed keeps it.
#include "platform/render/still_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/render/ground_cues.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

// A paused scene with one of everything the cameras draw.
struct PausedScene {
    // The engine creates the objects and components; the raw pointers below only refer to them, so
    // they are of use only while this engine lives.
    std::unique_ptr<Engine> engine;
    GameObject *cam, *box, *lamp, *ground, *child;
    Camera* camera;
    MeshRenderer* renderer;
    Light* light;
    RenderSettings* settings;
    Terrain* terrain;
    BlobShadow* shadow;
    RimLight* rim;
    LineRenderer* line;
    ParticleSystem* particles;
    // This initialiser runs before the constructor's body, which can therefore fill in the
    // texture's size and pixels straight away.
    std::shared_ptr<Texture> texture = std::make_shared<Texture>();

    PausedScene() {
        EngineOptions o;
        o.info.headless = true;
        engine = std::make_unique<Engine>(std::move(o));
        cam = engine->CreateGameObject("cam");
        camera = cam->AddComponent<Camera>();
        box = engine->CreateGameObject("box");
        // The child hangs under the box and carries no component, so the cases that scale,
        // reparent or destroy it test the transforms alone.
        child = engine->CreateGameObject("child", box->transform());
        renderer = box->AddComponent<MeshRenderer>();
        renderer->mesh.ptr = std::make_shared<Mesh>(MakePrimitive(Primitive::Box));
        texture->width = texture->height = 2;
        // Two by two texels of four bytes each make 16 bytes, all 255: opaque white. The black
        // pixel written by a later case is thus a real change.
        texture->pixels.assign(16, 255);
        renderer->material.mainTexture = Asset<Texture>(texture);
        shadow = box->AddComponent<BlobShadow>();
        rim = box->AddComponent<RimLight>();
        line = box->AddComponent<LineRenderer>();
        line->positions = {{0, 0, 0}, {1, 1, 1}};
        particles = box->AddComponent<ParticleSystem>();
        // With emission on awake off, the steps below start from no particles, and the later
        // Emit(3) is what changes the particle input.
        particles->emitOnAwake = false;
        lamp = engine->CreateGameObject("lamp");
        light = lamp->AddComponent<Light>();
        settings = lamp->AddComponent<RenderSettings>();
        ground = engine->CreateGameObject("ground");
        terrain = ground->AddComponent<Terrain>();
        // Nine zeros fill the 3 by 3 grid. The terrain case sets the same grid size with heights
        // of one, so only the values differ.
        terrain->SetHeights(3, 3, std::vector<float>(9, 0.0f));
        engine->Step(1.0f / 60);
        // The first step runs with game time moving; the scale then drops to zero and a second
        // step is taken, so a test's first reading comes from a frame that is already paused.
        engine->time().timeScale = 0.0f;
        engine->Step(1.0f / 60);
    }
    // Reads afresh on each call and stores nothing, so a test can take one reading before a change
    // and another after it. The scale is passed through for the render scale test.
    SceneInputs Read(float scale = 1.0f) const { return ReadSceneInputs(*engine, scale); }
};

TEST(StillScene, APausedFrameWithNothingChangedKeepsThePicture) {
    PausedScene s;
    const SceneInputs drawn = s.Read();
    StillScene still;
    EXPECT_FALSE(still.CanKeep(drawn)) << "nothing drawn yet";
    // Two readings are handed over, one from before the drawing and one from after it. The picture
    // counts as kept only when they agree, which they do here as nothing ran in between.
    still.Drawn(drawn, s.Read());
    for (float dt : {1.0f / 60, 1.0f / 10}) {  // the same at any frame rate
        s.engine->Step(dt);
        // The time scale is zero, so neither step length may move any input. On failure the
        // message names the input that did move.
        EXPECT_TRUE(still.CanKeep(s.Read())) << dt << ": " << FirstDifference(drawn, s.Read());
    }
    // Forgetting must bring back the state before the first drawing: the same unchanged inputs
    // that were accepted a moment ago are refused.
    still.Forget();
    EXPECT_FALSE(still.CanKeep(s.Read()));
}

TEST(StillScene, EveryChangeAloneMakesTheKeptPictureStale) {
    struct Case {
        const char* what;
        const char* input;  // the input it shows in first (a new mesh is new content before it is another mesh)
        std::function<void(PausedScene&)> change;
    };
    // Each row pairs one change with the input expected to report it. A mesh made on the spot
    // shows as content, while the detail mesh and the posed copy reuse the mesh already there and
    // so show under the renderers. In the same way the particle texture is one that already
    // exists. Reparenting must show in the world input although nothing has moved either object,
    // and the destroy row takes a zero-length step before the inputs are read.
    const Case cases[] = {
        {"game time runs", "time", [](PausedScene& s) { s.engine->time().timeScale = 1, s.engine->Step(1.0f / 60); }},
        {"the window resized", "screen", [](PausedScene& s) { s.engine->info().screenWidth += 2; }},
        {"camera moved", "world", [](PausedScene& s) { s.cam->transform()->SetPosition({0, 1, 0}); }},
        {"object turned", "world", [](PausedScene& s) { s.box->transform()->SetRotation(Quaternion::Euler(0, 5, 0)); }},
        {"object scaled", "world", [](PausedScene& s) { s.child->transform()->SetLocalScale({2, 2, 2}); }},
        {"object reparented", "world", [](PausedScene& s) { s.child->transform()->SetParent(nullptr, false); }},
        {"object destroyed", "world", [](PausedScene& s) { s.engine->Destroy(s.child), s.engine->Step(0); }},
        {"object's layer", "layers", [](PausedScene& s) { s.box->SetLayer(3); }},
        {"mesh data marked changed", "content", [](PausedScene& s) { s.renderer->mesh->dirty = true; }},
        {"texture pixel", "content", [](PausedScene& s) { s.texture->SetPixel(0, 0, Color::black()); }},
        {"camera field of view", "cameras", [](PausedScene& s) { s.camera->fieldOfView = 40; }},
        {"camera clear", "cameras", [](PausedScene& s) { s.camera->clearFlags = CameraClearFlags::SolidColor; }},
        {"camera background", "cameras", [](PausedScene& s) { s.camera->backgroundColor = Color::black(); }},
        {"camera culling mask", "cameras", [](PausedScene& s) { s.camera->cullingMask = 1; }},
        {"camera viewport", "cameras", [](PausedScene& s) { s.camera->rect = {0, 0, 0.5f, 1}; }},
        {"camera depth", "cameras", [](PausedScene& s) { s.camera->depth = 2; }},
        {"camera far plane", "cameras", [](PausedScene& s) { s.camera->farClipPlane = 50; }},
        {"camera orthographic", "cameras", [](PausedScene& s) { s.camera->orthographic = true; }},
        {"camera switched off", "cameras", [](PausedScene& s) { s.camera->enabled = false; }},
        {"camera added", "cameras", [](PausedScene& s) { s.box->AddComponent<Camera>(); }},
        {"fog", "look", [](PausedScene& s) { s.settings->fog = true; }},
        {"time of day", "look", [](PausedScene& s) { s.settings->timeOfDay = "dusk"; }},
        {"biome", "look", [](PausedScene& s) { s.settings->biome = "pine"; }},
        {"settings' object hidden", "look", [](PausedScene& s) { s.lamp->SetActive(false); }},
        {"light intensity", "lights", [](PausedScene& s) { s.light->intensity = 0.5f; }},
        {"light colour", "lights", [](PausedScene& s) { s.light->color = Color::black(); }},
        {"light kind", "lights", [](PausedScene& s) { s.light->type = LightType::Point; }},
        {"light switched off", "lights", [](PausedScene& s) { s.light->enabled = false; }},
        {"renderer switched off", "renderers", [](PausedScene& s) { s.renderer->enabled = false; }},
        {"renderer's object hidden", "renderers", [](PausedScene& s) { s.box->SetActive(false); }},
        {"another mesh (made now)", "content",
         [](PausedScene& s) { s.renderer->mesh.ptr = std::make_shared<Mesh>(MakePrimitive(Primitive::Sphere)); }},
        {"the level of detail's mesh", "renderers", [](PausedScene& s) { s.renderer->lodMesh = s.renderer->mesh; }},
        {"posed copy", "renderers", [](PausedScene& s) { s.renderer->deformed = s.renderer->mesh.ptr; }},
        {"lod distance", "renderers", [](PausedScene& s) { s.renderer->lodDistance = 5; }},
        {"material colour", "renderers", [](PausedScene& s) { s.renderer->material.color = Color::black(); }},
        {"material kind", "renderers", [](PausedScene& s) { s.renderer->material.kind = MaterialKind::Water; }},
        {"material texture", "renderers", [](PausedScene& s) { s.renderer->material.mainTexture = {}; }},
        {"material offset", "renderers", [](PausedScene& s) { s.renderer->material.mainTextureOffset = {0.5f, 0}; }},
        {"material parameter", "renderers", [](PausedScene& s) { s.renderer->material.SetVector("_Sway", {1, 0, 0, 0}); }},
        {"terrain heights", "terrains",
         [](PausedScene& s) { s.terrain->SetHeights(3, 3, std::vector<float>(9, 1.0f)); }},
        {"terrain switched off", "terrains", [](PausedScene& s) { s.terrain->enabled = false; }},
        {"blob shadow radius", "cues", [](PausedScene& s) { s.shadow->radius = 2; }},
        {"rim strength", "cues", [](PausedScene& s) { s.rim->strength = 1; }},
        {"line point", "lines", [](PausedScene& s) { s.line->SetPosition(1, {2, 2, 2}); }},
        {"line width", "lines", [](PausedScene& s) { s.line->width = 1; }},
        {"particles emitted", "particles", [](PausedScene& s) { s.particles->Emit(3); }},
        {"particle texture", "particles", [](PausedScene& s) { s.particles->texture = Asset<Texture>(s.texture); }},
    };
    for (const Case& c : cases) {
        // A new scene for every row keeps the changes from piling up; otherwise an earlier change
        // could answer for a later one that goes unnoticed.
        PausedScene s;
        const SceneInputs drawn = s.Read();
        StillScene still;
        // The same reading serves as before and after, which stands for a drawing during which
        // nothing changed.
        still.Drawn(drawn, drawn);
        // Without this check a StillScene that never keeps anything would pass every row below.
        ASSERT_TRUE(still.CanKeep(s.Read())) << c.what;
        c.change(s);
        const SceneInputs now = s.Read();
        EXPECT_FALSE(still.CanKeep(now)) << c.what;
        // A null result means no difference was found. It is turned into "none" before the
        // comparison, so a missed change fails with a readable text in place of a null pointer.
        const char* first = FirstDifference(drawn, now);
        EXPECT_STREQ(first ? first : "none", c.input) << c.what;
    }
}

TEST(StillScene, RenderScaleAndAChangeWhileDrawingMakeItStale) {
    PausedScene s;
    const SceneInputs drawn = s.Read(1.0f);
    StillScene still;
    still.Drawn(drawn, drawn);
    // The scene is untouched and only the scale differs, 0.5 against 1.0, so the refusal can come
    // from nothing but the scale.
    EXPECT_FALSE(still.CanKeep(s.Read(0.5f)));
    EXPECT_STREQ(FirstDifference(drawn, s.Read(0.5f)), "render scale");
    // A mesh made while the picture was drawn (a ground level built when first drawn): not kept, since
    // the picture may not show what the inputs after it say.
    SceneInputs after = drawn;
    // One added to the content stands in for something made during the drawing. The readings
    // before and after now differ in this field alone.
    after.content += 1;
    still.Drawn(drawn, after);
    // Both readings must be refused. Accepting the earlier one would keep a picture of a scene
    // that has since changed, and accepting the later one would trust a picture that may have been
    // drawn before the change.
    EXPECT_FALSE(still.CanKeep(drawn));
    EXPECT_FALSE(still.CanKeep(after));
}

}  // namespace
}  // namespace tg
