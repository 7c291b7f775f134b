/*
 * Start puts each animal into its calm state, and Update then tests the shared pause and alarm
 * flags each frame and forces the switches the other way while alarmed; nothing here switches back
 * if the alarm flag clears.
 */
#include "animals/activation_nev.h"

#include "animals/nev_mesh.h"
#include "animals/patrol_behavior.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(activation_nev, "activation_nev");
TG_REGISTER_COMPONENT(activation_nevIdle, "activation_nevIdle");
TG_REGISTER_COMPONENT(activation_nevInstan, "activation_nevInstan");

namespace {
bool Alarmed() { return !ScoreShared::isPausee && FPSInputControllerShared::attack; }

// Writes only when the value differs, so repeating the call in each alarmed frame changes nothing
// further. An unset reference is skipped, which lets a scene leave the runner or the walker out.
template <class T> void Switch(const tg::Ref<T>& c, bool on) {
    if (c && c->enabled != on) c->enabled = on;
}
}  // namespace

void activation_nev::fields(tg::Fields& f) {
    f("nmesh", nmesh);
    f("pbehavior", pbehavior);
}

void activation_nev::Start() {
    Switch(nmesh, false);
    Switch(pbehavior, true);
}

void activation_nev::Update() {
    if (!Alarmed()) return;
    Switch(nmesh, true);
    Switch(pbehavior, false);
}

void activation_nevIdle::fields(tg::Fields& f) { f("nmesh", nmesh); }
void activation_nevIdle::Start() { Switch(nmesh, false); }
void activation_nevIdle::Update() {
    if (Alarmed()) Switch(nmesh, true);
}

void activation_nevInstan::fields(tg::Fields& f) { f("nmesh", nmesh); }
void activation_nevInstan::Start() { Switch(nmesh, false); }
void activation_nevInstan::Update() {
    if (Alarmed()) Switch(nmesh, true);
}

}  // namespace game
