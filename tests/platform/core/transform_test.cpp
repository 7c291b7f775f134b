#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace tg {
namespace {

TEST(Transform, WorldAndLocalThroughParents) {
    Engine e;
    GameObject* parent = e.CreateGameObject("parent");
    GameObject* child = e.CreateGameObject("child", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->transform()->position(), Vector3(12, 0, 0));  // forward of the parent is +x, scaled 2
    child->transform()->SetPosition({10, 4, 0});
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 2, 0));
    child->transform()->SetRotation(Quaternion::identity());
    EXPECT_NEAR(child->transform()->localEulerAngles().y, 270.0f, 1e-3);
    EXPECT_EQ(parent->transform()->InverseTransformPoint(child->transform()->position()),
              child->transform()->localPosition());
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalValues) {
    Engine e;
    GameObject* a = e.CreateGameObject("a");
    GameObject* b = e.CreateGameObject("b");
    a->transform()->SetPosition({5, 0, 0});
    b->transform()->SetPosition({1, 1, 1});
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(1, 1, 1));
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(b->transform()->position(), Vector3(-4, 1, 1));
    // A parent cannot become its own descendant's child.
    b->transform()->SetParent(a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST(Transform, FindPathsAndLookAt) {
    Engine e;
    GameObject* root = e.CreateGameObject("Player");
    GameObject* cam = e.CreateGameObject("FPSCamera", root->transform());
    e.CreateGameObject("GunView", cam->transform());
    EXPECT_EQ(root->transform()->Find("FPSCamera/GunView")->name(), "GunView");
    EXPECT_EQ(root->transform()->Find("GunView"), nullptr);
    EXPECT_EQ(root->transform()->FindDeep("GunView")->name(), "GunView");
    EXPECT_EQ(e.Find("Player/FPSCamera"), cam);
    cam->transform()->LookAt(Vector3{0, 0, -10});
    EXPECT_EQ(cam->transform()->forward(), Vector3(0, 0, -1));
}

}  // namespace
}  // namespace tg
