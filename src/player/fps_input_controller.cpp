#include "player/fps_input_controller.h"

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/app/screen.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(FPSInputController, "FPSInputController");

namespace {
constexpr int kScopedRifle = 2;  // "GunSelect" value of the scoped rifle
}  // namespace

void FPSInputController::fields(tg::Fields& f) {
    f("gunHanddle", gunHanddle);
    f("FPSmotor", FPSmotor);
    f("touchMove", touchMove);
    f("touchAim", touchAim);
    f("touchShoot", touchShoot);
    f("touchZoom", touchZoom);
    f("TouchSensMult", TouchSensMult);
    f("guikin", guikin);
}

void FPSInputController::methods(tg::Methods& m) { m("late", &FPSInputController::late); }

void FPSInputController::Awake() {
    FPSmotor = GetComponent<FPSController>();
    gunHanddle = GetComponent<ChangeWeapon>();
    // The zones' presets hold from the first frame, not only after the first draw.
    for (TouchScreenVal* zone : {&touchMove, &touchAim, &touchShoot, &touchZoom})
        zone->Initial(ScreenWidth(), ScreenHeight());
}

void FPSInputController::Start() {
    slider = false;
    attack = false;
    tg::SetTargetFrameRate(engine(), 3000);  // no cap
    tg::SetCursorLocked(engine(), true);
    tg::SetCursorVisible(engine(), false);
}

void FPSInputController::Fire() {
    Invoke("late", 1.0f);
    if (gunHanddle) gunHanddle->Shoot();
}

void FPSInputController::Update() {
    const bool scoped = Settings().GetInt(keys::GunSelect) == kScopedRifle;
    if (Input().touchCount() > 0)
        TouchStep(scoped);
    else
        MouseStep(scoped);
}

void FPSInputController::TouchStep(bool scoped) {
    if (ScoreShared::isPausee) {  // taps on the score display's panel must not aim or fire
        HoldStill();
        return;
    }
    tg::Engine& e = engine();
    const tg::Vector2 d = touchAim.OnDragDirection(e, true);
    const tg::Vector2 m = touchMove.OnTouchDirection(e, false);
    if (FPSmotor) {
        FPSmotor->mouseDirection = tg::Vector2(d.x, -d.y) * TouchSensMult;
        FPSmotor->Move({m.x, 0.0f, m.y});
    }
    if (touchShoot.OnTouchPress(e)) Fire();
    if (scoped && touchZoom.OnTouchRelease(e)) {
        slider = true;
        if (gunHanddle) gunHanddle->Zoom();
    }
}

void FPSInputController::HoldStill() {
    // The look step keeps running under this pause; last frame's motion must not keep turning it.
    if (FPSmotor) {
        FPSmotor->mouseDirection = {0.0f, 0.0f};
        FPSmotor->Move({0.0f, 0.0f, 0.0f});
    }
}

void FPSInputController::MouseStep(bool scoped) {
    if (ScoreShared::isPausee) {
        HoldStill();
        return;
    }
    const tg::InputState& in = Input();
    if (FPSmotor) {
        FPSmotor->mouseDirection = {in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")};
        FPSmotor->Move({in.GetAxis("Horizontal"), 0.0f, in.GetAxis("Vertical")});
        if (in.GetKey(tg::Key::LeftShift) && FPSmotor->motor) FPSmotor->motor->boostMults = 1.4f;
        // No finger on the screen: the aim sway dies away.
        FPSmotor->breathHolderValtarget = 0.0f;
    }
    if (in.GetButton("Fire1")) Fire();
    if (scoped && gunHanddle) {
        if (in.GetButtonDown("Fire2")) {
            slider = true;
            gunHanddle->Zoom();
        }
        const float wheel = in.GetAxis("Mouse ScrollWheel");
        if (wheel < 0.0f) gunHanddle->ZoomAdjust(-1);
        if (wheel > 0.0f) gunHanddle->ZoomAdjust(1);
    } else if (scoped && in.GetButtonDown("Fire2")) {
        slider = true;
    }
    if (in.GetKeyDown(tg::Key::R) && gunHanddle) gunHanddle->Reload();
}

void FPSInputController::OnGUI() {
    if (ScoreShared::isPausee) return;
    tg::GUI::skin = guikin.get();
    const bool scoped = Settings().GetInt(keys::GunSelect) == kScopedRifle;
    if (scoped && slider) {
        const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
        GunShared::SliderValue =
            tg::GUI::VerticalSlider({0.025f * W, 0.4f * H, 0.2f * W, 0.35f * H}, GunShared::SliderValue, 3.0f, 0.0f);
    }
    tg::Engine& e = engine();
    for (int pass = 0; pass < 2; ++pass) {
        touchMove.Draw(e);
        touchAim.Draw(e);
        touchShoot.Draw(e);
        if (scoped) touchZoom.Draw(e);
    }
}

}  // namespace game
