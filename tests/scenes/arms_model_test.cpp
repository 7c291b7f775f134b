// The rifle model is held by the generated arms: their skin's joints are the template's objects at the bind
// pose, and the rifle's own clips take the hands where the gun's states need them (the right hand to the bolt
// while it is worked, the left to the magazine while it is changed, both at rest at the start and end).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_clip.h"
#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "player/gun.h"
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

// The magazine is the model's child too, so the reload's keys must carry it with the tilting body: seated in
// its well whenever it is in, square to the body and under the left hand while it is out.
TEST(ArmsModel, TheReloadKeepsTheMagazineInItsWellOrInTheHandOnTheTiltedBody) {
    auto engine = ContentEngine();
    std::string error;
    auto clip = tg::LoadAsset<tg::AnimationClip>(*engine, "clips/rifle/Reload.json", error);
    ASSERT_NE(clip, nullptr) << error;
    const Pose r{*clip};
    const tg::Vector3 kSeat{0, -0.07f, 0.06f}, kGrip{0, -0.03f, 0};  // the hand's joint under the magazine
    const tg::Vector3 corners[] = {{}, {0.016f, -0.03f, 0.035f}, {-0.016f, 0.026f, -0.035f}};
    // Seated: before the hand pulls it (the body tilting, then tilted) and after it is pushed home.
    for (float t : {0.0f, 0.06f, 0.125f, 0.2f, 0.25f, 0.3f, 1.15f, 1.22f, 1.3f, 1.38f, 1.45f, 1.53f, 1.6f}) {
        const tg::Matrix4 seat = r.Local("Body", t, {}) * tg::Matrix4::TRS(kSeat, {}, tg::Vector3::one());
        const tg::Matrix4 magazine = r.Local("Magazine", t, kSeat);
        for (tg::Vector3 c : corners)
            EXPECT_LT((magazine.MultiplyPoint3x4(c) - seat.MultiplyPoint3x4(c)).magnitude(), 0.01f) << "reload at " << t;
    }
    // Out: the hand holds it from below, and it stays square to the well it left.
    for (float t : {0.3f, 0.34f, 0.38f, 0.44f, 0.5f, 0.9f, 0.97f, 1.07f, 1.11f, 1.15f}) {
        const tg::Matrix4 body = r.Local("Body", t, {}), magazine = r.Local("Magazine", t, kSeat);
        const tg::Vector3 held = magazine.MultiplyPoint3x4({}) + body.MultiplyVector(kGrip);
        EXPECT_LT((r.Hand("HandL", t, kHandL) - held).magnitude(), 0.01f) << "reload at " << t;
        for (tg::Vector3 axis : {tg::Vector3::up(), tg::Vector3::forward()})
            EXPECT_LT(tg::Vector3::Angle(magazine.MultiplyVector(axis), body.MultiplyVector(axis)), 2.0f) << "reload at " << t;
    }
}

// The rig holds each gun where the hunter sees both gloves and the barrel points at the crosshair: through
// the weapon camera at 1280x720, the barrel within 2 degrees of the line of sight, no corner of the body or
// the stock within 60 pixels of the crosshair, and both hands inside the picture, clear of its bottom edge.
TEST(ArmsModel, TheRigHoldsTheGunWhereTheHandsShowAndTheBarrelPointsAtTheCrosshair) {
    auto engine = ContentEngine();
    const char* text = R"({"objects": [{"template": "@templates/player_rig", "name": "P"}]})";
    for (auto& p : tg::LoadSceneText(*engine, text, "test.json")) ADD_FAILURE() << p.text();
    tg::GameObject* view = engine->Find("P/FPSCamera/GunView");
    ASSERT_NE(view, nullptr);
    auto* cam = view->GetComponent<tg::Camera>();
    ASSERT_NE(cam, nullptr);
    const float halfHeight = std::tan(cam->fieldOfView * 0.5f * tg::Mathf::Deg2Rad), aspect = 1280.0f / 720.0f;
    // Pixels from the middle of the picture (x right, y up) of a point in the view camera's space.
    auto screen = [&](tg::Vector3 p) { return tg::Vector2{p.x / (p.z * halfHeight * aspect) * 640.0f, p.y / (p.z * halfHeight) * 360.0f}; };
    for (const char* name : {"Gun1", "Gun2", "Gun3"}) {
        SCOPED_TRACE(name);
        tg::GameObject* g = engine->Find(std::string("P/FPSCamera/") + name);
        ASSERT_NE(g, nullptr);
        auto* gun = g->GetComponent<game::Gun>();
        ASSERT_NE(gun, nullptr);
        ASSERT_EQ(g->transform()->parent(), view->transform()->parent()) << "the gun and its camera share a space";
        // Where the gun rests once raised (it is made lowered), in the view camera's space.
        const tg::Matrix4 rest = view->transform()->localToWorldMatrix().inverse() * g->transform()->parent()->localToWorldMatrix() *
                                 tg::Matrix4::TRS(gun->positionTemp, gun->rotationTemp, tg::Vector3::one());
        const tg::Vector3 barrel = rest.MultiplyVector(tg::Vector3::forward()).normalized();
        EXPECT_LT(tg::Vector3::Angle(barrel, tg::Vector3::forward()), 2.0f);
        for (const char* part : {"Body", "Body/Stock"}) {
            tg::Transform* t = g->transform()->Find(part);
            ASSERT_NE(t, nullptr) << part;
            auto* renderer = t->gameObject()->GetComponent<tg::MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->mesh) << part;
            const tg::Matrix4 place = rest * g->transform()->localToWorldMatrix().inverse() * t->localToWorldMatrix();
            float nearest = 1e9f;
            for (const tg::MeshVertex& v : renderer->mesh->vertices) {
                const tg::Vector3 p = place.MultiplyPoint3x4(v.position);
                if (p.z > cam->nearClipPlane) nearest = std::min(nearest, screen(p).magnitude());
            }
            EXPECT_GT(nearest, 60.0f) << part << " covers the crosshair";
        }
        for (const char* hand : {"Body/HandL", "Body/HandR"}) {
            tg::Transform* t = g->transform()->Find(hand);
            ASSERT_NE(t, nullptr) << hand;
            const tg::Vector2 at = screen((rest * g->transform()->localToWorldMatrix().inverse()).MultiplyPoint3x4(t->position()));
            EXPECT_GT(at.x, 0.0f) << hand;
            EXPECT_LT(at.x, 600.0f) << hand;
            EXPECT_LT(at.y, -60.0f) << hand << " below the crosshair";
            EXPECT_GT(at.y, -300.0f) << hand << " clear of the bottom edge";
        }
    }
}

}  // namespace
