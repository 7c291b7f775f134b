// The ambience in the state dump, as "ambience": {sounds: [{object, soundTime, on: [names], hurryUp}],
// birds: {perched, flying}}, so a script can check what plays and whether the birds took off.
#include "animals/fly.h"
#include "animals/patrol_behavior.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/state_sections.h"
#include "play/sounds.h"

namespace game {
namespace {

void FillSounds(tg::Engine& engine, tg::StateNode& out) {
    tg::StateNode& list = out.Array("sounds");
    for (Sounds* s : engine.FindObjectsOfType<Sounds>()) {
        tg::StateNode& item = list.Append();
        item.Set("object", s->name());
        item.Set("soundTime", s->soundTime);
        tg::StateNode& on = item.Array("on");
        for (const auto* loop : {&s->sound, &s->sound1, &s->sound2, &s->sound3})
            if (*loop && (*loop)->activeSelf()) on.AppendValue(std::string((*loop)->name()));
        item.Set("hurryUp", s->soundMenu && s->soundMenu->activeSelf());
    }
}

void FillBirds(tg::Engine& engine, tg::StateNode& out) {
    int perched = 0, flying = 0;
    for (Fly* f : engine.FindObjectsOfType<Fly>()) (f->pbehavior && f->pbehavior->enabled ? flying : perched)++;
    for (FlyFire* f : engine.FindObjectsOfType<FlyFire>())
        (f->pbehavior && f->pbehavior->enabled ? flying : perched)++;
    tg::StateNode& birds = out.Object("birds");
    birds.Set("perched", perched);
    birds.Set("flying", flying);
}

void FillAmbience(tg::Engine& engine, tg::StateNode& out) {
    FillSounds(engine, out);
    FillBirds(engine, out);
}

[[maybe_unused]] const bool kRegistered = tg::RegisterStateSection("ambience", tg::StateUse::DumpOnly, &FillAmbience);

}  // namespace
}  // namespace game
