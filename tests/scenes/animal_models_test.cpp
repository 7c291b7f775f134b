// The animal templates and their dead bodies wear the generated models: the skin's joints are the
// template's objects, placed where the model was bound (so at rest the mesh is not bent), and the live
// animals' hit zones stay objects with their colliders.
#include <gtest/gtest.h>

#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh.h"
#include "platform/scene/scene_loader.h"
#include "test_paths.h"

namespace {

TEST(AnimalModels, TemplatesHoldTheSkinsJointsAtTheirBindPose) {
    tg::EngineOptions options;
    options.info.headless = true;
    options.info.contentDir = TALLGRASS_CONTENT_DIR;
    auto engine = tg::MakeEngine(std::move(options));
    for (std::string animal : {"fox", "stag", "wolf", "boar", "rhino", "hippo", "fox_dead", "stag_dead", "wolf_dead",
                               "boar_dead", "rhino_dead", "hippo_dead"}) {
        const bool dead = animal.find("_dead") != std::string::npos;
        const std::string text = std::string(R"({"objects": [{"template": "@templates/)") + animal +
                                 R"(", "name": "A_)" + animal + R"(", "position": [3, 0, 5], "rotation": [0, 40, 0]}]})";
        auto problems = tg::LoadSceneText(*engine, text, "test.json");
        for (auto& p : problems) ADD_FAILURE() << animal << ": " << p.text();
        tg::GameObject* a = engine->Find(std::string("A_") + animal);
        ASSERT_NE(a, nullptr);
        auto* renderer = a->GetComponent<tg::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh && renderer->mesh->skin) << animal;
        ASSERT_TRUE(renderer->lodMesh && renderer->lodMesh->skin && renderer->lodDistance > 0) << animal;
        ASSERT_NE(a->GetComponent<tg::SkinnedMesh>(), nullptr) << animal;
        // A rolling dead body would stand up as an unposed impostor: it keeps its posed far mesh.
        EXPECT_EQ(bool(renderer->impostorMesh), !dead) << animal;
        if (!dead) EXPECT_GT(renderer->impostorDistance, renderer->lodDistance) << animal;
        const tg::MeshSkin& skin = *renderer->mesh->skin;
        const tg::Matrix4 toLocal = a->transform()->localToWorldMatrix().inverse();
        for (size_t j = 0; j < skin.jointPaths.size(); ++j) {
            const std::string& path = skin.jointPaths[j];
            tg::Transform* t = tg::SkinnedMesh::FindJoint(a->transform(), path);
            ASSERT_NE(t, nullptr) << animal << ": no joint object " << path;
            tg::Matrix4 rest = toLocal * t->localToWorldMatrix() * skin.inverseBind[j];
            for (int e = 0; e < 16; ++e)
                EXPECT_NEAR(rest.m[e], tg::Matrix4{}.m[e], 1e-3f) << animal << " joint " << path << " element " << e;
        }
        if (dead) continue;  // a dead body's parts hang on its rigid body and are no hit zones
        for (const char* zone : {"Body", "Neck/Head"}) {
            tg::Transform* z = a->transform()->Find(zone);
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(z->gameObject()->tag(), "Enemy") << animal << " " << zone;
            EXPECT_NE(z->gameObject()->GetComponent<tg::Collider>(), nullptr) << animal << " " << zone;
        }
    }
}

}  // namespace
