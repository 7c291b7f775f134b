#pragma once
// Marks the point of a dead body the action camera looks at. Sits on the top object of a dead-body template.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class AS_RagdollReplace : public tg::Behaviour {
public:
    // The part of the body to look at. Left unset by the template, it becomes the body's top object when
    // the body is created.
    tg::Ref<tg::GameObject> LootAtObject;

    void fields(tg::Fields& f) override;
    void Awake() override;
};

}  // namespace game
