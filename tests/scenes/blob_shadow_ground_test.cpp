// Blob shadows read the ground from the scene's terrains: the height under a point on a terrain (the higher
// of the drawn and the collider's surface), nothing off every terrain.
#include <gtest/gtest.h>

#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/terrain.h"
#include "platform/render/blob_shadow_quad.h"
#include "platform/scene/scene_loader.h"
#include "test_paths.h"

namespace {

TEST(BlobShadowGround, TheSceneGroundIsTheTerrainsHeight) {
    tg::EngineOptions options;
    options.info.headless = true;
    options.info.contentDir = TALLGRASS_CONTENT_DIR;
    auto engine = tg::MakeEngine(std::move(options));
    const auto problems = tg::LoadSceneText(*engine, R"({"objects": [{"name": "T", "position": [-50, -3, -20],
        "components": [{"type": "Terrain", "sizeX": 100, "sizeZ": 60, "heightScale": 12, "resolution": 33, "seed": 4}]}]})",
                                            "test.json");
    for (auto& p : problems) ADD_FAILURE() << p.text();
    tg::GameObject* o = engine->Find("T");
    ASSERT_NE(o, nullptr);
    auto* terrain = o->GetComponent<tg::Terrain>();
    ASSERT_NE(terrain, nullptr);
    const tg::GroundHeight ground = tg::SceneGround(*engine);
    // On a grid point both splits of the cell agree with the collider.
    const tg::Vector3 sample = terrain->GridPoint(5, 7);
    float y = 0;
    ASSERT_TRUE(ground(sample.x, sample.z, y));
    EXPECT_NEAR(y, sample.y, 1e-4f);
    struct Case { float x, z; bool on; };
    for (const Case& c : {Case{0, 0, true}, Case{-49, 39, true}, Case{30.5f, -7.25f, true}, Case{-51, 0, false},
                          Case{0, 41, false}, Case{200, 200, false}}) {
        y = 1e9f;
        EXPECT_EQ(ground(c.x, c.z, y), c.on) << c.x << ", " << c.z;
        if (c.on) {
            EXPECT_GE(y, terrain->SampleHeight({c.x, 0, c.z}) - 1e-4f);  // never under the collider's ground
            EXPECT_LT(y, terrain->SampleHeight({c.x, 0, c.z}) + 0.5f);
        }
    }
}

}  // namespace
