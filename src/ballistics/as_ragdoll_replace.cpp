/*
 * Supplies a default look-at point when a body is created, leaving one chosen in the template as
 * it is.
 */
#include "ballistics/as_ragdoll_replace.h"

#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(AS_RagdollReplace, "AS_RagdollReplace");

void AS_RagdollReplace::fields(tg::Fields& f) { f("LootAtObject", LootAtObject); }

void AS_RagdollReplace::Awake() {
    if (!LootAtObject) LootAtObject = transform()->root()->gameObject();
}

}  // namespace game
