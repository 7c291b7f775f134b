/*
 * Gives the physics tests an engine with a PhysicsWorld in it, plus helpers that create named
 * objects and colliders and advance time. Tests build their scene with Make, Box or Sphere, then
 * call Frames to let it run.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace tg {

// A headless engine with a physics world, stepped at 50 frames a second (one physics step each).
class PhysicsFixture : public ::testing::Test {
protected:
    // The engine takes ownership of the world, so world() looks it up there instead of keeping a
    // second pointer.
    PhysicsFixture() : engine(std::make_unique<Engine>()) { engine->AddSystem(std::make_unique<PhysicsWorld>(*engine)); }

    PhysicsWorld& world() { return *Physics(*engine); }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    GameObject* Make(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
        GameObject* o = engine->CreateGameObject(name, parent);
        // A world position even when there is a parent, so callers do not give child offsets.
        o->transform()->SetPosition(pos);
        return o;
    }
    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, Transform* parent = nullptr) {
        auto* c = Make(name, pos, parent)->AddComponent<BoxCollider>();
        c->size = size;
        // The size is written after the collider was added, so Refresh has to follow it.
        c->Refresh();
        return c;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 pos, float radius, Transform* parent = nullptr) {
        auto* c = Make(name, pos, parent)->AddComponent<SphereCollider>();
        c->radius = radius;
        c->Refresh();
        return c;
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace tg
