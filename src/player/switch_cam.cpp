/*
 * Start shows the intro camera and schedules change(), and Update calls the same method early on a
 * tap. Whichever comes first does the switch; switched_ turns the other away.
 */
#include "player/switch_cam.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(SwitchCam, "SwitchCam");

namespace {

void SetActive(tg::Ref<tg::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void SwitchCam::fields(tg::Fields& f) {
    f("cam1", cam1);
    f("cam2", cam2);
    f("script", script);
    f("Timer", Timer);
}

// The name given here is the one Invoke and CancelInvoke use, so the strings must stay equal.
void SwitchCam::methods(tg::Methods& m) { m("change", &SwitchCam::change); }

void SwitchCam::Start() {
    SetActive(cam1, true);
    SetActive(cam2, false);
    SetActive(Timer, false);
    SetActive(script, false);
    Invoke("change", kIntroSeconds);
}

bool SwitchCam::Tapped() {
    const tg::InputState& in = Input();
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.GetTouch(i).phase == tg::TouchPhase::Began) return true;
    return in.anyKeyDown();
}

void SwitchCam::Update() {
    if (!switched_ && Tapped()) change();
}

void SwitchCam::change() {
    // After a tap at 4 s this drops the call still due at 15 s.
    CancelInvoke("change");
    if (switched_) return;
    switched_ = true;
    // On before cam1 goes off, so that both cameras are not off in between.
    SetActive(cam2, true);
    SetActive(Timer, true);
    SetActive(cam1, false);
    SetActive(script, true);
}

}  // namespace game
