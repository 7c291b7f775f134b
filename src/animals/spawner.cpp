/*
 * Tops up a tagged population from a template, one object at a time. Each frame counts the objects
 * with the tag and checks the clock; when both allow it, a random spot is picked, a ray finds the
 * floor there and a copy is placed just above it. The first run has to read the tag and start the
 * clock before the counting means anything.
 */
#include "animals/spawner.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "platform/scene/template_tag.h"

namespace game {

TG_REGISTER_COMPONENT(Spawner, "Spawner");

void Spawner::fields(tg::Fields& f) {
    f("Objectman", Objectman);
    f("timetemp", timetemp);
    f("timeSpawn", timeSpawn);
    f("enemyCount", enemyCount);
    f("radiun", radiun);
}

void Spawner::Start() {
    if (auto* r = GetComponent<tg::MeshRenderer>()) r->enabled = false;
    timetemp = Time().time;
    // Read once: a template assigned later would still be counted by the old tag.
    tag_ = tg::TemplateTag(engine(), Objectman);
}

tg::RaycastHit Spawner::PositionOnTerrain(tg::Vector3 position) {
    tg::RaycastHit hit;
    hit.point = position;
    if (tg::Terrain::Live(engine()).empty()) {
        tg::Log("No Terrain");
        return hit;
    }
    tg::RaycastHit found;
    tg::PhysicsWorld* world = tg::Physics(engine());
    if (world && world->Raycast(position, tg::Vector3::down(), found, tg::Mathf::Infinity, tg::kDefaultRaycastLayers,
                                tg::QueryTriggers::Ignore))
        return found;
    // A cast that finds nothing also returns the start position, as `found` is used only on
    // success.
    return hit;
}

tg::Vector3 Spawner::TerrainFloor(tg::Vector3 position) {
    const tg::RaycastHit hit = PositionOnTerrain(position + tg::Vector3{0.0f, 100.0f, 0.0f});
    return {position.x, hit.point.y + 1.0f, position.z};
}

void Spawner::Update() {
    if (!Objectman) return;
    const int n = static_cast<int>(FindGameObjectsWithTag(tag_).size());
    // The wait runs from the last spawn, not from the loss. With timeSpawn 3 and a spawn at 10 s,
    // nothing comes at exactly 13 s, but a place that falls free at 20 s is filled in that frame.
    if (n >= enemyCount || !(Time().time > timetemp + timeSpawn)) return;
    timetemp = Time().time;
    const int rx = Rand().Range(-radiun, radiun);
    const int rz = Rand().Range(-radiun, radiun);
    const tg::Vector3 here = transform()->position();
    const tg::Vector3 candidate = here + tg::Vector3{static_cast<float>(rx), here.y, static_cast<float>(rz)};
    Instantiate(Objectman, TerrainFloor(candidate), tg::Quaternion::identity());
}

}  // namespace game
