// glTF files read into our mesh, skin and clip types, and a skinned mesh following its joints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "test_paths.h"

namespace tg {
namespace {

constexpr const char* kFixtures = TALLGRASS_TEST_DIR "/platform/model/fixtures";

Engine MakeEngine() {
    EngineOptions options;
    options.info.contentDir = kFixtures;
    return Engine(std::move(options));
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Mirrored into our left-handed space (x flips), colours times the material's base colour, joints by path.
TEST(GltfMesh, ReadsVerticesColoursAndSkin) {
    Engine engine = MakeEngine();
    std::string error;
    auto mesh = LoadAsset<Mesh>(engine, "strip.gltf", error);
    ASSERT_NE(mesh, nullptr) << error;
    ASSERT_EQ(mesh->vertices.size(), 6u);
    ASSERT_EQ(mesh->indices.size(), 12u);
    ExpectNear(mesh->vertices[4].position, {-2, 0, 0}, "mirrored x");
    ExpectNear(mesh->vertices[0].normal, {0, 0, 1}, "normal");
    EXPECT_FLOAT_EQ(mesh->vertices[2].color.g, 1.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[2].color.a, 0.5f);  // base colour alpha
    EXPECT_FLOAT_EQ(mesh->vertices[5].uv.y, 1.0f);
    ASSERT_NE(mesh->skin, nullptr);
    EXPECT_EQ(mesh->skin->jointPaths, (std::vector<std::string>{"Root", "Root/Arm"}));
    EXPECT_EQ(mesh->skin->joints[4][0], 1);
    EXPECT_FLOAT_EQ(mesh->skin->weights[2][1], 0.5f);
    ExpectNear(mesh->skin->inverseBind[1].MultiplyPoint3x4({-1, 0, 0}), {0, 0, 0}, "inverse bind");
    ExpectNear(mesh->boundsMin, {-2, 0, 0}, "bounds");
    // A part names one mesh of the file; an unknown one is a fault.
    EXPECT_NE(LoadAsset<Mesh>(engine, "strip.gltf#Strip", error), nullptr) << error;
    EXPECT_EQ(LoadAsset<Mesh>(engine, "strip.gltf#Tail", error), nullptr);
    EXPECT_NE(error.find("'Tail'"), std::string::npos) << error;
}

// Rotations become Euler degrees, translations are mirrored, the wrap mode comes from the extras.
TEST(GltfClip, ReadsChannelsAsChildCurves) {
    Engine engine = MakeEngine();
    std::string error;
    auto clip = LoadAsset<AnimationClip>(engine, "strip.gltf#wave", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name, "wave");
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->children.size(), 2u);
    const ChildCurves* arm = nullptr;
    const ChildCurves* root = nullptr;
    for (auto& c : clip->children) (c.path == "Root/Arm" ? arm : root) = &c;
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->path, "Root");
    // +90 degrees about z in glTF's space is -90 in ours (the mirror turns the sense of z rotations).
    ExpectNear(arm->rotation.Evaluate(0.5f), {0, 0, -90}, "arm rotation");
    ExpectNear(arm->rotation.Evaluate(1.0f), {0, 0, 0}, "back without a full turn");
    ExpectNear(root->position.Evaluate(0.5f), {0, 2, 0}, "root translation");
    EXPECT_NE(LoadAsset<AnimationClip>(engine, "strip.gltf", error), nullptr) << "no part: the first animation";
    EXPECT_EQ(LoadAsset<AnimationClip>(engine, "strip.gltf#run", error), nullptr);
}

// A picture the file carries is a texture, by name or number, rows top first.
TEST(GltfImage, ReadsAnEmbeddedPicture) {
    Engine engine = MakeEngine();
    std::string error;
    for (const char* path : {"strip.gltf#checker", "strip.gltf#0", "strip.gltf"}) {
        auto t = LoadAsset<Texture>(engine, path, error);
        ASSERT_NE(t, nullptr) << error;
        ASSERT_EQ(t->width, 2);
        ASSERT_EQ(t->height, 2);
        EXPECT_EQ(t->pixels[0], 255) << "top left red";
        EXPECT_EQ(t->pixels[5], 255) << "top right green";
        EXPECT_EQ(t->pixels[10], 255) << "bottom left blue";
        EXPECT_EQ(t->pixels[15], 128) << "bottom right half clear";
    }
    EXPECT_EQ(LoadAsset<Texture>(engine, "strip.gltf#bark", error), nullptr);
    EXPECT_NE(error.find("'bark'"), std::string::npos) << error;
}

// Each broken file is refused with a reason, never read half.
TEST(GltfMesh, RefusesBrokenFiles) {
    Engine engine = MakeEngine();
    struct Case { const char* file; const char* reason; };
    const Case cases[] = {
        {"bad_index.gltf", "indices"},
        {"bad_view.gltf", "indices"},
        {"bad_joint.gltf", "joint"},
        {"not_gltf.gltf", "glTF 2.0"},
        {"not_json.gltf", "glTF 2.0"},
        {"missing.glb", "missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadAsset<Mesh>(engine, c.file, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

// The skinned strip bends with its joints: the arm's end follows the arm, the middle goes half way.
// The strip model drawn by a MeshRenderer, its joint raised 3 m over the object.
GameObject* AddRaisedStrip(Engine& engine, std::string& error) {
    GameObject* strip = engine.CreateGameObject("Strip");
    engine.CreateGameObject("Root", strip->transform())->transform()->SetLocalPosition({0, 3, 0});
    auto* renderer = strip->AddComponent<MeshRenderer>();
    renderer->mesh = Asset<Mesh>(LoadAsset<Mesh>(engine, "strip.gltf", error), "strip.gltf");
    return strip;
}

// The raised strip with a far level beyond 40 m (the same model), posed in headless runs too, and the
// main camera that chooses its level.
struct FarLevelStrip {
    GameObject* strip;
    MeshRenderer* renderer;
    GameObject* cam;
};
FarLevelStrip AddFarLevelStrip(Engine& engine, std::string& error) {
    GameObject* strip = AddRaisedStrip(engine, error);
    auto* renderer = strip->GetComponent<MeshRenderer>();
    renderer->lodMesh = Asset<Mesh>(LoadAsset<Mesh>(engine, "strip.gltf#Strip", error), "strip.gltf#Strip");
    renderer->lodDistance = 40.0f;
    strip->AddComponent<SkinnedMesh>()->SetUpdateWhenHeadless(true);
    GameObject* cam = engine.CreateGameObject("Cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 60;
    return {strip, renderer, cam};
}

TEST(SkinnedMesh, FollowsItsJoints) {
    Engine engine = MakeEngine();
    std::string error;
    GameObject* strip = engine.CreateGameObject("Strip");
    strip->transform()->SetPosition({5, 0, 0});
    Transform* root = engine.CreateGameObject("Root", strip->transform())->transform();
    Transform* arm = engine.CreateGameObject("Arm", root)->transform();
    arm->SetLocalPosition({-1, 0, 0});
    auto* renderer = strip->AddComponent<MeshRenderer>();
    renderer->mesh = Asset<Mesh>(LoadAsset<Mesh>(engine, "strip.gltf", error), "strip.gltf");
    ASSERT_TRUE(renderer->mesh) << error;
    auto* skinned = strip->AddComponent<SkinnedMesh>();
    ASSERT_TRUE(skinned->Pose());
    ASSERT_EQ(renderer->drawnMesh(), skinned->posed());
    ExpectNear(skinned->posed()->vertices[4].position, {-2, 0, 0}, "at rest");

    arm->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // the arm points up (x -> y turns -x to -y)
    root->SetLocalPosition({0, 0, 1});
    ASSERT_TRUE(skinned->Pose());
    const Mesh& posed = *skinned->posed();
    ExpectNear(posed.vertices[0].position, {0, 0, 1}, "root part moves with the root");
    Vector3 armEnd = arm->InverseTransformPoint(strip->transform()->TransformPoint(posed.vertices[4].position));
    ExpectNear(armEnd, {-1, 0, 0}, "arm part stays where it was on the arm");
    Vector3 mid = posed.vertices[2].position;
    Vector3 byRoot = Vector3{-1, 0, 1};
    Vector3 byArm = strip->transform()->InverseTransformPoint(arm->TransformPoint({0, 0, 0}));
    ExpectNear(mid, (byRoot + byArm) * 0.5f, "shared vertex blends both");
    EXPECT_EQ(renderer->mesh->vertices[4].position.x, -2.0f) << "the shared mesh is untouched";
}

// A pose while nothing moved leaves the posed copy as it is (nothing to upload); a moved joint bends it
// again, with bounds round its posed vertices, and only its vertices go to the GPU.
TEST(SkinnedMesh, AStillPoseIsKeptAndBoundsHoldThePosedVertices) {
    Engine engine = MakeEngine();
    std::string error;
    GameObject* strip = AddRaisedStrip(engine, error);
    ASSERT_TRUE(strip->GetComponent<MeshRenderer>()->mesh) << error;
    Transform* root = strip->transform()->Find("Root");
    Transform* arm = engine.CreateGameObject("Arm", root)->transform();
    arm->SetLocalPosition({-1, 0, 0});
    auto* skinned = strip->AddComponent<SkinnedMesh>();
    ASSERT_TRUE(skinned->Pose());
    Mesh* posed = const_cast<Mesh*>(skinned->posed());
    EXPECT_TRUE(posed->dirty);
    EXPECT_FALSE(posed->verticesOnly) << "a new copy goes up whole";
    struct Case {
        const char* name;
        void (*move)(Transform* root, Transform* arm);
        bool bent;
    };
    const Case cases[] = {
        {"nothing moved", [](Transform*, Transform*) {}, false},
        {"the arm turned", [](Transform*, Transform* a) { a->SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, true},
        {"the same again", [](Transform*, Transform*) {}, false},
        {"the root far off", [](Transform* r, Transform*) { r->SetLocalPosition({40, -7, 3}); }, true},
        {"the arm stretched", [](Transform*, Transform* a) { a->SetLocalScale({3, 1, 1}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posed->dirty = posed->verticesOnly = false;  // as the renderer leaves it after the upload
        const std::vector<MeshVertex> before = posed->vertices;
        c.move(root, arm);
        ASSERT_TRUE(skinned->Pose());
        ASSERT_EQ(skinned->posed(), posed) << "the same copy, bent again";
        EXPECT_EQ(posed->dirty, c.bent);
        EXPECT_EQ(posed->verticesOnly, c.bent);
        if (!c.bent) EXPECT_EQ(std::memcmp(before.data(), posed->vertices.data(), before.size() * sizeof before[0]), 0);
        Mesh whole = *posed;
        whole.RecalculateBounds();
        EXPECT_EQ(posed->boundsMin, whole.boundsMin);
        EXPECT_EQ(posed->boundsMax, whole.boundsMax);
    }
    EXPECT_GT(posed->boundsMax.y - posed->boundsMin.y, 2.5f) << "the stretched arm is inside the bounds";
}

// Headless, a skinned mesh is not posed every frame unless asked (nothing is drawn); a missing joint keeps
// its part at rest.
TEST(SkinnedMesh, HeadlessSkipsAndMissingJointsRest) {
    Engine engine = MakeEngine();
    std::string error;
    GameObject* strip = AddRaisedStrip(engine, error);
    auto* skinned = strip->AddComponent<SkinnedMesh>();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(skinned->posed(), nullptr);
    skinned->SetUpdateWhenHeadless(true);
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(skinned->posed(), nullptr);
    ExpectNear(skinned->posed()->vertices[0].position, {0, 3, 0}, "root part raised");
    ExpectNear(skinned->posed()->vertices[5].position, {-2, 1, 0}, "no arm: at rest");
}

// Beyond lodDistance (as it looks through the camera: a zoomed scope brings it nearer) the far mesh is
// drawn, posed when it is skinned; without a far mesh the near one always.
TEST(SkinnedMesh, LevelOfDetailByApparentDistance) {
    Engine engine = MakeEngine();
    std::string error;
    GameObject* strip = engine.CreateGameObject("Strip");
    engine.CreateGameObject("Root", strip->transform());
    auto* renderer = strip->AddComponent<MeshRenderer>();
    renderer->mesh = Asset<Mesh>(LoadAsset<Mesh>(engine, "strip.gltf", error), "strip.gltf");
    EXPECT_EQ(renderer->drawnMesh(500.0f), renderer->mesh.get()) << "no far mesh";
    renderer->lodMesh = Asset<Mesh>(LoadAsset<Mesh>(engine, "strip.gltf#Strip", error), "strip.gltf#Strip");
    renderer->lodDistance = 40.0f;
    EXPECT_EQ(renderer->drawnMesh(39.0f), renderer->mesh.get());
    EXPECT_EQ(renderer->drawnMesh(41.0f), renderer->lodMesh.get());
    auto* skinned = strip->AddComponent<SkinnedMesh>();
    ASSERT_TRUE(skinned->Pose(true));
    EXPECT_NE(renderer->drawnMesh(41.0f), renderer->lodMesh.get());
    EXPECT_EQ(renderer->drawnMesh(41.0f), renderer->deformedLod.get());

    auto* cam = engine.CreateGameObject("Cam")->AddComponent<Camera>();
    struct Case { float fov, metres, apparent; };
    for (Case c : {Case{60, 100, 100}, Case{30, 100, 46.41f}, Case{10, 150, 22.73f}}) {
        cam->fieldOfView = c.fov;
        EXPECT_NEAR(cam->ApparentDistance(c.metres), c.apparent, 0.05f) << c.fov;
    }
    cam->orthographic = true;
    EXPECT_FLOAT_EQ(cam->ApparentDistance(80), 80);
}

// Beyond impostorDistance the impostor is drawn as it was made: the main camera's distance picks the level,
// and at the impostor's nothing is posed (the skinned copies are not even made).
TEST(SkinnedMesh, ImpostorIsDrawnAsMadeAndNeverPosed) {
    struct Case {
        float metres;
        MeshRenderer::Detail detail;
        bool posedNear, posedLow;
    };
    const Case cases[] = {
        {10, MeshRenderer::Detail::Near, true, false},
        {60, MeshRenderer::Detail::Low, false, true},
        {200, MeshRenderer::Detail::Impostor, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        Engine engine = MakeEngine();
        std::string error;
        auto [strip, renderer, cam] = AddFarLevelStrip(engine, error);
        renderer->impostorMesh = renderer->lodMesh;
        renderer->impostorDistance = 120.0f;
        cam->transform()->SetPosition({0, 0, -c.metres});
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(renderer->DetailAt(c.metres), c.detail);
        EXPECT_EQ(bool(renderer->deformed), c.posedNear);
        EXPECT_EQ(bool(renderer->deformedLod), c.posedLow);
        if (c.detail == MeshRenderer::Detail::Impostor) {
            EXPECT_EQ(renderer->drawnMesh(c.metres), renderer->impostorMesh.get());
            EXPECT_EQ(renderer->drawnMesh(c.metres)->vertices[0].position.y, 0.0f) << "at rest, not raised";
        }
    }
}

// The far level is posed at most 30 times a second of real time, the near one every frame, at any frame
// rate (a second of frames of 1/60, 1/30, 1/10 s); the first frame at the far level always poses.
TEST(SkinnedMesh, TheFarLevelPosesAtMostThirtyTimesASecond) {
    struct Case {
        float dt, metres;
        int fewest, most;  // poses in one second of frames, the first included
    };
    const Case cases[] = {
        {1 / 60.0f, 60, 30, 31}, {1 / 30.0f, 60, 30, 30}, {1 / 10.0f, 60, 10, 10}, {1 / 144.0f, 60, 30, 31},
        {1 / 60.0f, 10, 60, 60}, {1 / 10.0f, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " at " << c.metres << " m");
        Engine engine = MakeEngine();
        std::string error;
        auto [strip, renderer, cam] = AddFarLevelStrip(engine, error);
        cam->transform()->SetPosition({0, 0, -c.metres});
        Transform* root = strip->transform()->Find("Root");
        const bool far = c.metres > renderer->lodDistance;
        int poses = 0;
        const int frames = static_cast<int>(std::lround(1.0f / c.dt));
        for (int i = 0; i < frames; ++i) {
            root->SetLocalPosition({0, 3.0f + 0.01f * i, 0});  // a new pose every frame
            engine.Step(c.dt);
            const std::shared_ptr<Mesh>& posed = far ? renderer->deformedLod : renderer->deformed;
            ASSERT_NE(posed, nullptr) << "posed from the first frame on";
            if (posed->dirty) ++poses;
            posed->dirty = false;  // as the renderer leaves it after the upload
        }
        EXPECT_GE(poses, c.fewest);
        EXPECT_LE(poses, c.most);
    }
}

// Coming back to the far level poses at once, whatever the cadence had left.
TEST(SkinnedMesh, TheFarLevelPosesOnTheFrameItIsFirstSeenAgain) {
    Engine engine = MakeEngine();
    std::string error;
    auto [strip, renderer, cam] = AddFarLevelStrip(engine, error);
    Transform* root = strip->transform()->Find("Root");
    float height = 0;
    for (float metres : {60.0f, 10.0f, 60.0f}) {  // far (posed), near for one frame, far again at once
        cam->transform()->SetPosition({0, 0, -metres});
        root->SetLocalPosition({0, ++height, 0});
        engine.Step(1 / 60.0f);
    }
    ASSERT_NE(renderer->deformedLod, nullptr);
    ExpectNear(renderer->deformedLod->vertices[0].position, {0, 3, 0}, "the far copy follows the root now");
}

}  // namespace
}  // namespace tg
