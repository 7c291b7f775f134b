#include "ballistics/dummy_target.h"

#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(DummyTarget, "DummyTarget");

void DummyTarget::fields(tg::Fields& f) {
    f("Target", Target);
    f("positionTemp", positionTemp);
    f("rotationTemp", rotationTemp);
    f("timeTemp", timeTemp);
    f("hited", hited);
}

void DummyTarget::Start() {
    if (Target) {
        positionTemp = Target->transform()->position();
        rotationTemp = Target->transform()->rotation();
    }
    timeTemp = Time().time;
}

void DummyTarget::Update() {
    if (!Target) return;
    tg::Transform* t = Target->transform();
    if (!hited && t->rotation() != rotationTemp) {
        hited = true;
        timeTemp = Time().time;
    }
    // The wait scales with the time scale read now, so slow motion shortens it in game time.
    if (hited && Time().time > timeTemp + 5.0f * Time().timeScale) {
        t->SetPositionAndRotation(positionTemp, rotationTemp);
        hited = false;
    }
}

}  // namespace game
