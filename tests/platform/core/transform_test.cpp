/*
 * Checks transforms in small hierarchies built through an Engine: conversion between world and
 * local values, reparenting, lookup by name, aiming, and the counters that tell others a pose has
 * changed. Each test makes its own Engine, but the epochs are read through static functions, so
 * the last test compares values before and after a call and expects no fixed number.
 */
#include "platform/core/transform.h"

#include <functional>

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
    // The child is 4 above the parent in the world; the yaw leaves y alone and the parent's scale
    // of 2 halves it to 2.
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 2, 0));
    child->transform()->SetRotation(Quaternion::identity());
    // Under a parent turned by 90, facing the world's way takes a local yaw of -90, which reads as
    // 270.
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
    // With false the local values stay and the world pose gives way: under a at x = 5 the local
    // position was (1 - 5, 1, 1), and that becomes the world position.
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
    // Find follows a path that starts at the direct children, so a grandchild's bare name gives
    // nullptr, while FindDeep reaches it.
    EXPECT_EQ(root->transform()->Find("GunView"), nullptr);
    EXPECT_EQ(root->transform()->FindDeep("GunView")->name(), "GunView");
    EXPECT_EQ(e.Find("Player/FPSCamera"), cam);
    cam->transform()->LookAt(Vector3{0, 0, -10});
    EXPECT_EQ(cam->transform()->forward(), Vector3(0, 0, -1));
}

// A setter given exactly the value held changes nothing, so nothing that waits on the epoch (the physics
// sync, a kept picture of a still scene) has to look again; any other value moves it.
TEST(Transform, EpochMovesOnlyForARealChange) {
    Engine e;
    GameObject* parent = e.CreateGameObject("parent");
    GameObject* child = e.CreateGameObject("child", parent->transform());
    Transform* p = parent->transform();
    Transform* c = child->transform();
    p->SetPosition({1, 2, 3});
    p->SetRotation(Quaternion::Euler(0, 30, 0));
    c->SetLocalPosition({0, 0, 1});
    c->SetLocalScale({2, 2, 2});
    struct Case {
        const char* what;
        std::function<void()> set;
        bool moves;
    };
    // The step of 1e-6 lies inside the tolerance of Vector3's ==, so a setter that compared with
    // == would miss it; the comparison has to be exact. The cases run in order on the same two
    // objects, and each starts from what the one before left. The unchanged world setters use the
    // root, where no trip through a parent's pose can round the value.
    const Case cases[] = {
        {"same local position", [&] { c->SetLocalPosition(c->localPosition()); }, false},
        {"same local rotation", [&] { c->SetLocalRotation(c->localRotation()); }, false},
        {"same local scale", [&] { c->SetLocalScale(c->localScale()); }, false},
        {"same world position (root)", [&] { p->SetPosition(p->position()); }, false},
        {"same world rotation (root)", [&] { p->SetRotation(p->rotation()); }, false},
        {"local position by 1e-6", [&] { c->SetLocalPosition(c->localPosition() + Vector3{1e-6f, 0, 0}); }, true},
        {"local rotation", [&] { c->SetLocalRotation(Quaternion::Euler(0, 1, 0)); }, true},
        {"local scale", [&] { c->SetLocalScale({2, 2, 3}); }, true},
        {"world position", [&] { c->SetPosition(c->position() + Vector3{0, 1, 0}); }, true},
        {"world rotation", [&] { p->SetRotation(Quaternion::Euler(0, 31, 0)); }, true},
    };
    for (const Case& k : cases) {
        const uint64_t before = Transform::WorldEpoch(), stamp = c->WorldStamp();
        k.set();
        EXPECT_EQ(Transform::WorldEpoch() != before, k.moves) << k.what;
        // The stamp is read from the child even when the parent is turned, so a parent's change
        // has to reach its children's stamps.
        EXPECT_EQ(c->WorldStamp() != stamp, k.moves) << k.what;
    }
    const uint64_t scaled = Transform::ScaleEpoch();
    c->SetLocalScale(c->localScale());
    EXPECT_EQ(Transform::ScaleEpoch(), scaled);
}

}  // namespace
}  // namespace tg
