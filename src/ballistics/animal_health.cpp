/*
 * Takes damage until the health is spent, then swaps the living animal for a dead body posed bone
 * by bone. ApplyDamage leads to Dead, which stores the body's marker and the director before
 * CopyTransformsRecurse, since the copying reads both.
 */
#include "ballistics/animal_health.h"

#include "ballistics/action_director.h"
#include "ballistics/as_ragdoll_replace.h"
#include "platform/core/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(Status1, "Status1");
TG_REGISTER_COMPONENT(Status5, "Status5");

void AnimalHealth::fields(tg::Fields& f) {
    f("deadbody", deadbody);
    f("hp", hp);
    f("actioncam", actioncam);
    f("ragdollReplace", ragdollReplace);
}

// The counter is shared by the class, so an animal started later also sets it back to 0.
void Status1::Start() { died = 0; }
void Status5::Start() { died = 0; }

void AnimalHealth::ApplyDamage(int damage) {
    if (hp <= 0) return;
    hp -= damage;
    if (hp > 0) return;
    // Counted before Dead, so a death without a body template counts too.
    diedCounter() += 1;
    Dead();
}

void AnimalHealth::Dead() {
    // An unset first entry counts like an empty list: nothing to put in the animal's place.
    if (deadbody.empty() || !deadbody.front()) return;
    tg::GameObject* body =
        Instantiate(deadbody.front(), transform()->position(), tg::Quaternion::identity());
    if (!body) return;
    ragdollReplace = body->GetComponent<AS_RagdollReplace>();
    actioncam = FindObjectOfType<ActionDirector>();

    if (followsBodyWithCamera()) {
        if (actioncam) actioncam->ObjectLookAt = body;
        CopyTransformsRecurse(transform(), body->transform());
    } else if (actioncam) {
        // Without a director, this kind's body keeps the template's pose.
        CopyTransformsRecurse(transform(), body->transform());
    }

    Destroy(body, 5.0f);
    Destroy(gameObject());
}

void AnimalHealth::CopyTransformsRecurse(tg::Transform* src, tg::Transform* dst) {
    dst->SetPositionAndRotation(src->position(), src->rotation());

    if (followsBodyWithCamera() && actioncam && actioncam->ObjectLookAtRoot == gameObject() && ragdollReplace)
        actioncam->ObjectLookAt = ragdollReplace->LootAtObject;

    // The parent is placed first, as moving it later would carry its children along. Parts without
    // a namesake keep their template pose, and so does everything below them.
    for (tg::Transform* child : dst->children()) {
        for (tg::Transform* namesake : src->children()) {
            if (namesake->name() == child->name()) {
                CopyTransformsRecurse(namesake, child);
                break;
            }
        }
    }
}

}  // namespace game
