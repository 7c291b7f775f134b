// The rifle model is held by the generated arms: their skin's joints are the template's objects at the bind
// pose, and the rifle's own clips take the hands where the gun's states need them (the right hand to the bolt
// while it is worked, the left to the magazine while it is changed, both at rest at the start and end).
#include <gtest/gtest.h>

#include "platform/anim/animation_clip.h"
#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "test_paths.h"

namespace {

std::unique_ptr<tg::Engine> ContentEngine() {
    tg::EngineOptions options;
    options.info.headless = true;
    options.info.contentDir = TALLGRASS_CONTENT_DIR;
    return tg::MakeEngine(std::move(options));
}

TEST(ArmsModel, EveryRifleHoldsTheArmsJointsAtTheirBindPose) {
    auto engine = ContentEngine();
    for (std::string gun : {"models/rifle", "gun_rifle", "gun_carbine", "gun_scoped"}) {
        const std::string name = "G" + std::to_string(gun.size());
        const std::string text = R"({"objects": [{"template": "@templates/)" + gun + R"(", "name": ")" + name +
                                 R"(", "position": [1, 2, 3], "rotation": [0, 30, 0]}]})";
        for (auto& p : tg::LoadSceneText(*engine, text, "test.json")) ADD_FAILURE() << gun << ": " << p.text();
        tg::GameObject* g = engine->Find(name);
        ASSERT_NE(g, nullptr) << gun;
        auto* renderer = g->GetComponent<tg::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh && renderer->mesh->skin) << gun;
        ASSERT_NE(g->GetComponent<tg::SkinnedMesh>(), nullptr) << gun;
        const tg::MeshSkin& skin = *renderer->mesh->skin;
        EXPECT_EQ(skin.jointPaths, (std::vector<std::string>{"ShoulderL", "ShoulderR", "Body/HandL", "Body/HandR"}));
        const tg::Matrix4 toLocal = g->transform()->localToWorldMatrix().inverse();
        for (size_t j = 0; j < skin.jointPaths.size(); ++j) {
            tg::Transform* t = g->transform()->Find(skin.jointPaths[j]);
            ASSERT_NE(t, nullptr) << gun << ": no joint object " << skin.jointPaths[j];
            const tg::Matrix4 rest = toLocal * t->localToWorldMatrix() * skin.inverseBind[j];
            for (int e = 0; e < 16; ++e) EXPECT_NEAR(rest.m[e], tg::Matrix4{}.m[e], 1e-3f) << gun << " " << skin.jointPaths[j];
        }
        const size_t triangles = renderer->mesh->indices.size() / 3;
        EXPECT_GE(triangles, 300u);
        EXPECT_LE(triangles, 1500u);
    }
}

// Where a child of the rifle model is at clip time t, in the model's space: its own curves over its rest
// place, under Body's when it hangs on the body.
struct Pose {
    const tg::AnimationClip& clip;
    const tg::ChildCurves* Find(const std::string& path) const {
        for (const auto& c : clip.children)
            if (c.path == path) return &c;
        return nullptr;
    }
    tg::Matrix4 Local(const std::string& path, float t, tg::Vector3 rest) const {
        const tg::ChildCurves* c = Find(path);
        const tg::Vector3 p = c && !c->position.empty() ? c->position.Evaluate(t) : rest;
        const tg::Vector3 r = c && !c->rotation.empty() ? c->rotation.Evaluate(t) : tg::Vector3{};
        return tg::Matrix4::TRS(p, tg::Quaternion::Euler(r), tg::Vector3::one());
    }
    tg::Vector3 Hand(const std::string& hand, float t, tg::Vector3 rest) const {
        return (Local("Body", t, {}) * Local("Body/" + hand, t, rest)).MultiplyPoint3x4({});
    }
};

const tg::Vector3 kHandL{0, -0.05f, 0.25f}, kHandR{0.01f, -0.045f, -0.045f};

TEST(ArmsModel, TheBoltAndReloadClipsTakeTheHandsToTheBoltAndTheMagazine) {
    auto engine = ContentEngine();
    auto load = [&](const char* name) {
        std::string error;
        auto clip = tg::LoadAsset<tg::AnimationClip>(*engine, std::string("clips/rifle/") + name + ".json", error);
        EXPECT_NE(clip, nullptr) << error;
        return clip;
    };
    auto bolt = load("Bolt"), reload = load("Reload");
    ASSERT_TRUE(bolt && reload);
    const Pose b{*bolt}, r{*reload};
    for (float t : {0.15f, 0.35f, 0.45f, 0.7f}) {  // the bolt lifted, back, forward: the right hand on its knob
        const tg::Vector3 knob = b.Local("Bolt", t, {}).MultiplyPoint3x4({});
        EXPECT_LT((b.Hand("HandR", t, kHandR) - knob).magnitude(), 0.045f) << "bolt at " << t;
    }
    for (float t : {0.38f, 0.5f, 0.9f, 1.15f}) {  // the magazine coming out and going in: the left hand under it
        const tg::Vector3 magazine = r.Local("Magazine", t, {}).MultiplyPoint3x4({});
        EXPECT_LT((r.Hand("HandL", t, kHandL) - magazine).magnitude(), 0.06f) << "reload at " << t;
    }
    // The bolt is the model's child, not the body's: while the reload tilts the body it must stay in the receiver.
    const tg::Vector3 kBoltRest{0.045f, 0.02f, -0.02f};
    for (float t : {0.1f, 0.25f, 0.7f, 1.3f, 1.45f}) {
        const tg::Vector3 onBody = r.Local("Body", t, {}).MultiplyPoint3x4(kBoltRest);
        EXPECT_LT((r.Local("Bolt", t, kBoltRest).MultiplyPoint3x4({}) - onBody).magnitude(), 0.004f) << "reload at " << t;
    }
    // Every clip of the gun starts and ends with both hands at rest on the body.
    for (const char* name : {"Idle", "Shoot", "Bolt", "Reload"}) {
        auto clip = load(name);
        ASSERT_NE(clip, nullptr);
        const Pose p{*clip};
        for (float t : {0.0f, clip->length}) {
            const tg::Matrix4 body = p.Local("Body", t, {});
            EXPECT_LT((p.Hand("HandL", t, kHandL) - body.MultiplyPoint3x4(kHandL)).magnitude(), 1e-3f) << name << " " << t;
            EXPECT_LT((p.Hand("HandR", t, kHandR) - body.MultiplyPoint3x4(kHandR)).magnitude(), 1e-3f) << name << " " << t;
        }
    }
}

}  // namespace
