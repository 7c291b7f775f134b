// The radar and the minimap over 40 animals (80 "Enemy" zones, as the animal templates tag body and head),
// one headless frame per iteration, against the same frame without them: the difference is their cost
// (goal: under 0.3 ms). Headless, the minimap camera draws nothing; its square, frame and the radar's
// markers still go through the GUI.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/bench_engine.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "player/minimap_adjust_size.h"
#include "player/radar_system.h"
#include "shared/shared_state.h"

namespace {

using namespace tg;

Asset<Texture> Dot(int size) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->pixels.assign(static_cast<size_t>(size * size * 4), 255);
    return Asset<Texture>(t, "bench/dot");
}

std::unique_ptr<Engine> MakeField(bool withRadar) {
    game::ResetSharedState();
    auto engine = MakeBenchEngine();
    Random rnd(5);
    for (int i = 0; i < 40; ++i) {
        GameObject* animal = engine->CreateGameObject("Animal");
        animal->transform()->SetPosition({rnd.Range(-150.0f, 150.0f), 0, rnd.Range(-150.0f, 150.0f)});
        for (const char* zone : {"Body", "Head"}) {
            GameObject* z = engine->CreateGameObject(zone, animal->transform());
            z->SetTag("Enemy");
        }
    }
    GameObject* hunter = engine->CreateGameObject("Player");
    if (withRadar) {
        auto* radar = hunter->AddComponent<game::RadarSystem>();
        radar->Size = 180;
        radar->Scale = 2;
        radar->Distance = 88;
        radar->MapRotation = true;
        radar->EnemyTag = {"Enemy"};
        radar->Navtexture = {Dot(24)};
        radar->NavBG = Dot(256);
        radar->NavCompass = Dot(40);
        GameObject* eye = engine->CreateGameObject("MinimapCamera", hunter->transform());
        auto* camera = eye->AddComponent<Camera>();
        camera->enabled = false;
        auto* minimap = hunter->AddComponent<game::MinimapAdjustSize>();
        minimap->minimapCamera = camera;
        minimap->borderTexture = Dot(128);
        minimap->effectTexture = Dot(128);
    }
    for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60.0f);
    return engine;
}

void BM_RadarAndMinimap_40Animals(benchmark::State& state) {
    auto engine = MakeField(state.range(0) != 0);
    GameObject* hunter = engine->Find("/Player");
    float yaw = 0;
    for (auto _ : state) {
        yaw += 1.0f;  // the hunter turns, so the heading-up radar turns its markers every frame
        hunter->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        engine->Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RadarAndMinimap_40Animals)->ArgName("radar")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
