#pragma once
// Health of a huntable animal, on its top object. The hit zones call ApplyDamage; when the health runs out
// the death is counted in the class-wide `died`, a dead-body copy takes the animal's place (removed after
// 5 s) and the animal is removed at the end of the frame. Status1 and Status5 differ only in what they do
// with the action camera director and in when the body is posed like the animal.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/template_ref.h"
#include "shared/shared_state.h"

namespace tg {
class Fields;
class Transform;
}

namespace game {

class ActionDirector;
class AS_RagdollReplace;

class AnimalHealth : public tg::Behaviour {
public:
    std::vector<tg::TemplateRef> deadbody;     // dead-body templates; the first is used
    int hp = 100;                              // remaining health; may end below 0
    tg::Ref<ActionDirector> actioncam;         // the director found at the death, or none
    tg::Ref<AS_RagdollReplace> ragdollReplace; // the marker of the spawned body, or none

    void fields(tg::Fields& f) override;

    // Any phase in which objects may be created. Does nothing once hp is 0 or below, so one animal's
    // death is counted once however many zones a bullet strikes.
    void ApplyDamage(int damage);
    // The death sequence: spawn and pose the body, remove the animal. Nothing happens without a
    // dead-body template (the animal stays, its hp spent).
    void Dead();
    // Poses `dst` (a part of the dead body) like `src` (the same-named part of the living animal),
    // world position and rotation, down every pair of same-named direct children.
    void CopyTransformsRecurse(tg::Transform* src, tg::Transform* dst);

protected:
    virtual int& diedCounter() = 0;
    // Status1: the director looks at the body, and the body is always posed.
    virtual bool followsBodyWithCamera() const = 0;
};

class Status1 : public AnimalHealth, public Status1Shared {
public:
    void Start() override;  // Status1.died = 0

protected:
    int& diedCounter() override { return died; }
    bool followsBodyWithCamera() const override { return true; }
};

class Status5 : public AnimalHealth, public Status5Shared {
public:
    void Start() override;  // Status5.died = 0

protected:
    int& diedCounter() override { return died; }
    bool followsBodyWithCamera() const override { return false; }
};

}  // namespace game
