// Ray casts, physics steps and navigation at level scale.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"

namespace {

using namespace tg;

// 200 animals over a 100 x 100 m field, each a moving root (body, no gravity) with a head sphere and a
// body box on child objects, and 1,000 level rays across the field.
struct Herd {
    std::unique_ptr<Engine> engine = MakeEngine(EngineOptions{});
    // Plain pointers to objects that belong to the engine: they hold only while it lives and none
    // of the roots is destroyed.
    std::vector<GameObject*> roots;
    std::vector<std::pair<Vector3, Vector3>> rays;

    Herd() {
        // The fixed seed gives every benchmark the same herd and the same rays, without which the
        // engine and Bullet times could not be compared.
        Random rnd(7);
        for (int i = 0; i < 200; ++i) {
            GameObject* root = engine->CreateGameObject("deer");
            root->transform()->SetPosition({rnd.Range(-50.0f, 50.0f), 0, rnd.Range(-50.0f, 50.0f)});
            // There is no ground under the herd, so with gravity the animals would fall away from
            // the height of the rays.
            root->AddComponent<RigidBody>()->useGravity = false;
            GameObject* body = engine->CreateGameObject("Body", root->transform());
            body->transform()->SetLocalPosition({0, 1, 0});
            body->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 1.6f};
            GameObject* head = engine->CreateGameObject("Head", root->transform());
            head->transform()->SetLocalPosition({0, 1.5f, 0.9f});
            head->AddComponent<SphereCollider>()->radius = 0.25f;
            roots.push_back(root);
        }
        for (int i = 0; i < 1000; ++i) {
            // Both ends lie between 0.8 and 1.7 m, so the whole ray stays at the height of the
            // animals: the body box reaches from 0.6 to 1.4 m and the head sphere from 1.25 to
            // 1.75 m.
            Vector3 from{rnd.Range(-60.0f, 60.0f), rnd.Range(0.8f, 1.7f), -70};
            Vector3 to{rnd.Range(-60.0f, 60.0f), rnd.Range(0.8f, 1.7f), 70};
            // With a direction of length 1, the 200 passed to the casts is in metres. The longest
            // line here is 120 m across and 140 m deep, about 184 m, so every cast passes its far
            // point.
            rays.push_back({from, (to - from).normalized()});
        }
        // Runs one frame here, outside the timed loops, so the first-frame work of the new objects
        // is not measured.
        engine->Step(0.02f);
    }
    // Moves every root by up to 1 cm in x, each at its own phase through its index, and by 1 cm in
    // z, and puts y back to 0. The z steps add up: 1,000 calls carry the herd 10 m.
    void Walk(float t) {
        for (size_t i = 0; i < roots.size(); ++i) {
            Vector3 p = roots[i]->transform()->position();
            roots[i]->transform()->SetPosition({p.x + 0.01f * std::sin(t + i), 0, p.z + 0.01f});
        }
    }
};

void BM_RaycastAll_Engine(benchmark::State& state) {
    Herd herd;
    PhysicsWorld& w = *Physics(*herd.engine);
    size_t hits = 0;
    for (auto _ : state)
        for (auto& [o, d] : herd.rays) hits += w.RaycastAll(o, d, 200).size();
    // Using the total keeps the compiler from dropping the casts whose results nothing else reads.
    benchmark::DoNotOptimize(hits);
    // One item is one ray, so the reported rate is rays per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RaycastAll_Engine)->Unit(benchmark::kMicrosecond);

// The same rays straight through Bullet, on the same world.
void BM_RaycastAll_Bullet(benchmark::State& state) {
    Herd herd;
    btDiscreteDynamicsWorld& bw = Physics(*herd.engine)->impl().world;
    size_t hits = 0;
    for (auto _ : state)
        for (auto& [o, d] : herd.rays) {
            // Bullet takes two end points instead of a direction and a length; the same 200 m
            // keeps the work equal to the engine's casts.
            btVector3 from = ToBt(o), to = ToBt(o + d * 200);
            // A new callback for each ray, because it collects hits in its own arrays and would
            // otherwise count those of earlier rays again.
            btCollisionWorld::AllHitsRayResultCallback cb(from, to);
            bw.rayTest(from, to, cb);
            hits += static_cast<size_t>(cb.m_collisionObjects.size());
        }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RaycastAll_Bullet)->Unit(benchmark::kMicrosecond);

// As in a frame: the herd walks (every transform changes), then the 1,000 rays.
void BM_RaycastAll_Engine_AfterWalking(benchmark::State& state) {
    Herd herd;
    PhysicsWorld& w = *Physics(*herd.engine);
    size_t hits = 0;
    float t = 0;
    for (auto _ : state) {
        // The walk is inside the timed loop, so the result holds the cost of moving 200 roots as
        // well as that of the casts that follow.
        herd.Walk(t += 0.1f);
        for (auto& [o, d] : herd.rays) hits += w.RaycastAll(o, d, 200).size();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RaycastAll_Engine_AfterWalking)->Unit(benchmark::kMicrosecond);

// A level: a 200 m terrain with trees, 50 agents crossing it, 30 crates tumbling; one frame with one physics
// step and one crowd update.
void BM_LevelFrame_50Agents_30Bodies(benchmark::State& state) {
    SetLogQuiet(true);
    auto engine = MakeEngine(EngineOptions{});
    GameObject* ground = engine->CreateGameObject("Terrain");
    // Half the terrain's size, which centres it on the origin: it covers -100 to 100, and the
    // agents' starts and goals within 80 m stay on it.
    ground->transform()->SetPosition({-100, 0, -100});
    // The fields are set before EndConstruction, so the terrain has its size, height and trees
    // when construction ends. The SampleHeight calls below need it finished.
    engine->BeginConstruction();
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->sizeX = terrain->sizeZ = 200;
    terrain->heightScale = 6;
    terrain->treeDensity = 5;
    engine->EndConstruction();
    Random rnd(3);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = engine->CreateGameObject("deer");
        Vector3 p{rnd.Range(-80.0f, 80.0f), 0, rnd.Range(-80.0f, 80.0f)};
        o->transform()->SetPosition({p.x, terrain->SampleHeight(p), p.z});
        agents.push_back(o->AddComponent<NavAgent>());
    }
    for (int i = 0; i < 30; ++i) {
        GameObject* o = engine->CreateGameObject("crate");
        Vector3 p{rnd.Range(-20.0f, 20.0f), 0, rnd.Range(-20.0f, 20.0f)};
        // Each crate starts half a metre higher above its ground than the one before, from 2 m for
        // the first to 16.5 m for the last, which spreads out their landings.
        o->transform()->SetPosition({p.x, terrain->SampleHeight(p) + 2 + i * 0.5f, p.z});
        o->AddComponent<BoxCollider>();
        o->AddComponent<RigidBody>();
    }
    engine->Step(0.02f);  // builds the navmesh
    // Must follow the step above, since a path needs the navmesh.
    for (NavAgent* a : agents) a->SetDestination({rnd.Range(-80.0f, 80.0f), 0, rnd.Range(-80.0f, 80.0f)});
    for (auto _ : state) engine->Step(0.02f);
    SetLogQuiet(false);
}
BENCHMARK(BM_LevelFrame_50Agents_30Bodies)->Unit(benchmark::kMicrosecond);

// The physics step alone with that load (agents moved by the crowd are static for physics).
void BM_PhysicsStep_30Bodies_400Colliders(benchmark::State& state) {
    // Supplies the 400 colliders, a box and a sphere for each of the 200 animals.
    Herd herd;
    Random rnd(5);
    GameObject* floor = herd.engine->CreateGameObject("floor");
    // Half the floor's thickness down, so its top is at y = 0, clear of the body boxes that begin
    // at 0.6 m.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < 30; ++i) {
        GameObject* o = herd.engine->CreateGameObject("crate");
        // Thirty crates over a 10 x 10 m patch, 0.6 m apart in height, come down close enough to
        // hit one another.
        o->transform()->SetPosition({rnd.Range(-5.0f, 5.0f), 3 + i * 0.6f, rnd.Range(-5.0f, 5.0f)});
        o->AddComponent<BoxCollider>();
        o->AddComponent<RigidBody>();
    }
    PhysicsWorld& w = *Physics(*herd.engine);
    float t = 0;
    for (auto _ : state) {
        herd.Walk(t += 0.1f);
        // Calls the physics world directly, so the engine's other systems and the component
        // updates are not timed; the walk above is.
        w.PhysicsStep(*herd.engine, 0.02f);
    }
}
BENCHMARK(BM_PhysicsStep_30Bodies_400Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
