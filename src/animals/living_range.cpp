#include "animals/living_range.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "animals/activation_nev.h"
#include "animals/slot_keeper.h"
#include "ballistics/animal_health.h"
#include "platform/app/bench_engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/terrain.h"
#include "platform/scene/scene_loader.h"
#include "shared/shared_state.h"

namespace game {

namespace {

// Nine animals a herd (three of each kind), one herd to a square of the valley this wide, so the animals
// stand as close together at 1,000 as at 10 and the count is all that grows.
constexpr int kPerHerd = 9;
constexpr float kCell = 24.0f;
constexpr float kLowest = -4.0f;  // ground below this is the pond's
const tg::Vector3 kCentre{20.0f, 0.0f, 50.0f};

// The herds' squares nearest the valley's centre first, on dry ground inside the terrain.
std::vector<tg::Vector3> HerdPlaces(tg::Terrain* ground, int herds) {
    std::vector<tg::Vector3> cells;
    for (int i = -7; i <= 7; ++i)
        for (int j = -7; j <= 7; ++j) {
            tg::Vector3 c{kCentre.x + kCell * static_cast<float>(i), 0.0f, kCentre.z + kCell * static_cast<float>(j)};
            c.y = ground ? ground->SampleHeight(c) : 0.0f;
            if (c.y >= kLowest) cells.push_back(c);
        }
    std::stable_sort(cells.begin(), cells.end(), [](tg::Vector3 a, tg::Vector3 b) {
        return tg::Vector3::Distance({a.x, 0, a.z}, kCentre) < tg::Vector3::Distance({b.x, 0, b.z}, kCentre);
    });
    if (static_cast<int>(cells.size()) > herds) cells.resize(static_cast<size_t>(herds));
    return cells;
}

std::string Point(tg::Terrain* ground, const char* name, tg::Vector3 at) {
    at.y = ground ? ground->SampleHeight(at) : 0.0f;
    char text[120];
    std::snprintf(text, sizeof text, R"({"name": "%s", "position": [%.3f, %.3f, %.3f]})", name, at.x, at.y, at.z);
    return text;
}

// One herd's places: a patrol loop round the square's middle and two safety points at its corners.
std::string HerdGroup(tg::Terrain* ground, int herd, tg::Vector3 c) {
    const float r = kCell * 0.3f;
    std::string text = R"({"name": "Herd)" + std::to_string(herd) + R"(", "children": [)";
    text += Point(ground, "P1", c + tg::Vector3{-r, 0, -r}) + ", " + Point(ground, "P2", c + tg::Vector3{r, 0, -r}) +
            ", " + Point(ground, "P3", c + tg::Vector3{r, 0, r}) + ", " + Point(ground, "P4", c + tg::Vector3{-r, 0, r}) +
            ", " + Point(ground, "S1", c + tg::Vector3{-1.4f * r, 0, 1.4f * r}) + ", " +
            Point(ground, "S2", c + tg::Vector3{1.4f * r, 0, -1.4f * r});
    return text + "]}";
}

// Animal `i` of `herd`: a walker on the herd's loop, a runner between its safety points or a roamer.
std::string Animal(tg::Terrain* ground, tg::Random& rnd, int i, int herd, tg::Vector3 c) {
    tg::Vector3 p = c + tg::Vector3{rnd.Range(-0.4f, 0.4f) * kCell, 0.0f, rnd.Range(-0.4f, 0.4f) * kCell};
    p.y = ground ? ground->SampleHeight(p) : 0.0f;
    const std::string h = "/Herd" + std::to_string(herd) + "/";
    std::string kind, overrides;
    switch (i % 3) {
        case 0:
            kind = "@templates/stag_herd";
            overrides = R"("PatrolBehavior": {"patrolPoints": [")" + h + R"(P1", ")" + h + R"(P2", ")" + h +
                        R"(P3", ")" + h + R"(P4"]}, "NevMesh": {"safetypoint": ")" + h + R"(S1"})";
            break;
        case 1:
            kind = "@templates/wolf_shuttle";
            overrides = R"("NevMeshInstan": {"safetypoint": ")" + h + R"(S1", "safetypoint2": ")" + h + R"(S2"})";
            break;
        default:
            kind = "@templates/fox_roamer";
    }
    char head[200];
    std::snprintf(head, sizeof head, R"({"template": "%s", "name": "Moving%d", "position": [%.3f, %.3f, %.3f])",
                  kind.c_str(), i, p.x, p.y, p.z);
    return std::string(head) + (overrides.empty() ? "" : R"(, "overrides": {"components": {)" + overrides + "}}") + "}";
}

// A scene of `count` animals in herds over the valley, each herd with the places it uses.
std::string AnimalsScene(tg::Engine& engine, int count) {
    tg::Terrain* ground = engine.FindObjectOfType<tg::Terrain>();
    const std::vector<tg::Vector3> places = HerdPlaces(ground, (count + kPerHerd - 1) / kPerHerd);
    tg::Random rnd(5);
    std::string text = R"({"objects": [)";
    for (size_t g = 0; g < places.size(); ++g) text += (g ? ", " : "") + HerdGroup(ground, static_cast<int>(g), places[g]);
    for (int i = 0; i < count && !places.empty(); ++i) {
        const size_t herd = std::min(static_cast<size_t>(i / kPerHerd), places.size() - 1);
        text += ", " + Animal(ground, rnd, i, static_cast<int>(herd), places[herd]);
    }
    return text + "]}";
}

// The range's slot keepers stay out: they would put their own animals back.
void StopSlotKeepers(tg::Engine& engine) {
    for (auto* keeper : engine.FindObjectsOfType<Enemy_Instantiate_me>()) keeper->enabled = false;
}

}  // namespace

LivingRange MakeLivingRange(int count, const std::string& contentDir, int warmUpFrames, float dt) {
    ResetSharedState();
    LivingRange range;
    auto engine = tg::MakeBenchEngine(contentDir);
    if (!tg::LoadSceneFile(*engine, "scenes/range.json").empty()) return range;
    StopSlotKeepers(*engine);
    for (auto* h : engine->FindObjectsOfType<AnimalHealth>()) engine->Destroy(h->gameObject());
    engine->Step(dt);

    if (!tg::LoadSceneText(*engine, AnimalsScene(*engine, count), "living range").empty()) return range;
    StopSlotKeepers(*engine);
    // Runners run from the start: their alarm switch goes before it first runs.
    for (auto* sw : engine->FindObjectsOfType<activation_nevInstan>()) sw->enabled = false;
    for (auto* h : engine->FindObjectsOfType<AnimalHealth>()) range.animals.emplace_back(h->gameObject());
    for (int i = 0; i < warmUpFrames; ++i) engine->Step(dt);
    for (const auto& a : range.animals) range.placedAt.push_back(a ? a->transform()->position() : tg::Vector3{});
    range.engine = std::move(engine);
    return range;
}

double MeanDistanceMoved(const LivingRange& range) {
    double moved = 0.0;
    for (size_t i = 0; i < range.animals.size(); ++i)
        if (range.animals[i]) moved += tg::Vector3::Distance(range.placedAt[i], range.animals[i]->transform()->position());
    return range.animals.empty() ? 0.0 : moved / static_cast<double>(range.animals.size());
}

}  // namespace game
