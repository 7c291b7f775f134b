// The living animals in the state dump, as "animals": every walker, runner, roamer, charging animal, slot
// keeper and locomotion blender with what it is doing, so a script run can show how the animals behave
// (positions are world metres, times game seconds). Dump only: the hash covers the objects themselves.
#include <string>

#include "animals/ai_charger.h"
#include "animals/enemy_roamer.h"
#include "animals/nev_mesh.h"
#include "animals/patrol_behavior.h"
#include "animals/player_animation.h"
#include "animals/slot_keeper.h"
#include "ballistics/animal_health.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/state_sections.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/object_path.h"
#include "shared/shared_state.h"

namespace game {
namespace {

// Writes the vector as a three-element array in the order x, y, z, the form used for each position
// in this section.
void Vec(tg::StateNode& n, std::string_view key, tg::Vector3 v) {
    tg::StateNode& a = n.Array(key);
    a.AppendValue(v.x);
    a.AppendValue(v.y);
    a.AppendValue(v.z);
}

// Path, position and whether the component runs: what every entry starts with.
tg::StateNode& Entry(tg::StateNode& list, const tg::Behaviour& b) {
    // The entry is appended to the list before it is filled, and the reference is returned so that
    // the caller can add the fields of its own kind after the common ones.
    tg::StateNode& n = list.Append();
    n.Set("path", tg::ObjectPath(b.gameObject()));
    Vec(n, "position", b.transform()->position());
    n.Set("enabled", b.enabled);
    return n;
}

void Walkers(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("walkers");
    for (PatrolBehavior* w : engine.FindObjectsOfType<PatrolBehavior>()) {
        tg::StateNode& n = Entry(list, *w);
        // Decided by whether an AnimalHealth component sits on the same object, not by any flag of
        // the walker.
        n.Set("huntable", w->GetComponent<AnimalHealth>() != nullptr);
        n.Set("moving", w->patrolBehaviorState == PatrolBehavior::MovingToNextPatrolPoint);
        n.Set("pointIndex", w->patrolPointIndex);
        Vec(n, "destination", w->GetCurrentDestination());
        n.Set("patrolWalkSpeed", w->patrolWalkSpeed);
    }
}

// Shared by both runner types; the caller supplies the kind and the point being run to. Without a
// point the heading key is left out, so a reader must not expect it in each entry.
void Runner(tg::StateNode& list, const NevMeshRunner& r, const char* kind, tg::Transform* target) {
    tg::StateNode& n = Entry(list, r);
    n.Set("kind", kind);
    const tg::NavAgent* agent = r.GetComponent<tg::NavAgent>();
    // False covers two cases, an agent that is switched off and an object without an agent.
    n.Set("agentEnabled", agent && agent->enabled);
    if (target) Vec(n, "heading", target->position());
}

void Runners(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("runners");
    for (NevMesh* r : engine.FindObjectsOfType<NevMesh>()) Runner(list, *r, "toSafety", r->safetypoint.get());
    // The shuttling runner has two points, and run_bool selects which of them is reported as the
    // heading: safetypoint when true, safetypoint2 when false.
    for (NevMeshInstan* r : engine.FindObjectsOfType<NevMeshInstan>())
        Runner(list, *r, "shuttle", r->run_bool ? r->safetypoint.get() : r->safetypoint2.get());
}

void Roamers(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("roamers");
    for (Enemy* r : engine.FindObjectsOfType<Enemy>()) {
        tg::StateNode& n = Entry(list, *r);
        // Enemy::Update overwrites the height of this point with the animal's own, so after an
        // update it differs from the position mainly in x and z.
        Vec(n, "target", r->targetPosition);
        n.Set("speed", r->Speed);
    }
}

void Chargers(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("chargers");
    for (AI* c : engine.FindObjectsOfType<AI>()) {
        tg::StateNode& n = Entry(list, *c);
        n.Set("chasing", c->chasing);
        n.Set("hasTarget", static_cast<bool>(c->target));
        // The distance needs a live target to read from, so the key is absent without one;
        // hasTarget tells the two cases apart.
        if (c->target)
            n.Set("distanceToTarget", tg::Vector3::Distance(c->target->transform()->position(), c->transform()->position()));
        n.Set("dontComeCloserRange", c->dontComeCloserRange);
        n.Set("attackRange", c->attackRange);
        n.Set("attackRepeatTime", c->attackRepeatTime);
        // An absolute game time, not a remaining wait: a strike at 12.0 with a repeat time of 1.5
        // shows 13.5 here.
        n.Set("nextStrikeAfter", c->attackTime);
        n.Set("strikes", c->strikes());
    }
}

// One template serves keepers of any slot count, with N taken from the keeper's type, so the loop
// bound follows that type.
template <int N> void Keeper(tg::Engine& engine, tg::StateNode& list, const SlotKeeper<N>& k) {
    tg::StateNode& n = Entry(list, k);
    n.Set("made", k.made());
    tg::StateNode& slots = n.Array("slots");
    for (int s = 0; s < N; ++s) {
        tg::StateNode& slot = slots.Append();
        // Slots count from 0 but the origin objects are named from 1, so slot 0 looks for
        // Enemy_Origin_pt1. The name is written even when the scene has no such object; only
        // originPosition is then left out.
        const std::string origin = "Enemy_Origin_pt" + std::to_string(s + 1);
        slot.Set("origin", origin);
        if (const tg::GameObject* o = engine.Find(origin)) Vec(slot, "originPosition", o->transform()->position());
        const tg::GameObject* animal = k.enemyIns[static_cast<size_t>(s)].get();
        // An empty slot keeps its entry with an empty animal path and no animalPosition, so the
        // index in the list still matches the slot number.
        slot.Set("animal", animal ? tg::ObjectPath(animal) : std::string());
        if (animal) Vec(slot, "animalPosition", animal->transform()->position());
    }
}

// Both keeper types go into one list, all of the first type before those of the second; the kind
// is not written.
void Keepers(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("slotKeepers");
    for (auto* k : engine.FindObjectsOfType<Enemy_Instantiate_me>()) Keeper(engine, list, *k);
    for (auto* k : engine.FindObjectsOfType<Enemy_Instantiate_me1>()) Keeper(engine, list, *k);
}

void Blenders(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("blenders");
    for (PlayerAnimation* b : engine.FindObjectsOfType<PlayerAnimation>()) {
        tg::StateNode& n = Entry(list, *b);
        n.Set("speed", b->speed);
        n.Set("idleWeight", b->idleWeight);
        const int best = b->bestAnimation;
        // The index is checked at both ends before use. With three move animations 0 to 2 are
        // valid, while -1 or 3 gives an empty clip name and speed 0 instead of a read outside the
        // list.
        const bool any = best >= 0 && best < static_cast<int>(b->moveAnimations.size());
        // The two branches differ in value category, so the conditional yields a temporary, and
        // binding it to a const reference keeps it alive to the end of the loop body.
        const auto& clip = any ? b->moveAnimations[static_cast<size_t>(best)].clip : tg::Asset<tg::AnimationClip>();
        n.Set("clip", clip ? clip->name : std::string());
        n.Set("clipSpeed", any ? b->moveAnimations[static_cast<size_t>(best)].speed : 0.0f);
    }
}

// Writes the alarm flag first, the same one the alarm switches read, so the runners' enabled
// values below can be compared with it.
void FillAnimals(tg::Engine& engine, tg::StateNode& out) {
    out.Set("alarmed", FPSInputControllerShared::attack);
    Walkers(engine, out);
    Runners(engine, out);
    Roamers(engine, out);
    Chargers(engine, out);
    Keepers(engine, out);
    Blenders(engine, out);
}

// The initialiser makes the call, so the section is registered during static initialisation,
// without a call from elsewhere.
const bool kRegistered = tg::RegisterStateSection("animals", tg::StateUse::DumpOnly, FillAnimals);

}  // namespace
}  // namespace game
