// Which rim lights a mesh: the nearest object at or above it with a live RimLight, none without one.
#include "platform/render/rim_lights.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/ground_cues.h"

namespace tg {
namespace {

TEST(RimLights, TheNearestLiveRimAtOrAboveAMeshLightsIt) {
    EngineOptions o;
    o.info.headless = true;
    Engine engine(std::move(o));
    // animal (rim 0.5) / body / leg ; animal / calf (its own rim 0.25) / ear ; rock (none) ; deer (rim off)
    GameObject* animal = engine.CreateGameObject("animal");
    GameObject* body = engine.CreateGameObject("body", animal->transform());
    GameObject* leg = engine.CreateGameObject("leg", body->transform());
    GameObject* calf = engine.CreateGameObject("calf", animal->transform());
    GameObject* ear = engine.CreateGameObject("ear", calf->transform());
    GameObject* rock = engine.CreateGameObject("rock");
    GameObject* deer = engine.CreateGameObject("deer");
    GameObject* twice = engine.CreateGameObject("twice");
    auto rim = [](GameObject* g, float strength) {
        RimLight* r = g->AddComponent<RimLight>();
        r->color = Color::white();
        r->strength = strength;
        return r;
    };
    rim(animal, 0.5f);
    rim(calf, 0.25f);
    rim(deer, 0.75f)->enabled = false;
    rim(twice, 0.1f);
    rim(twice, 0.2f);
    RimLights rims;
    rims.Collect(engine);
    struct Case {
        GameObject* object;
        float strength;  // 0: no rim
    };
    const Case cases[] = {{animal, 0.5f}, {body, 0.5f}, {leg, 0.5f}, {calf, 0.25f}, {ear, 0.25f},
                          {rock, 0.0f},   {deer, 0.0f}, {twice, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->name());
        const Color* got = rims.Of(c.object->transform());
        if (c.strength == 0.0f) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_FLOAT_EQ(got->r, c.strength);
        }
    }
    EXPECT_EQ(rims.Of(nullptr), nullptr);
}

}  // namespace
}  // namespace tg
