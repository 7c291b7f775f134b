#include "player/fps_input_controller.h"

#include <algorithm>
#include <cmath>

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
    // The first level of a run played with mouse and keyboard opens with a card of the controls.
    if (!controlsCardShown && !touchSeen) controlsCardUntil_ = Time().realtimeSinceStartup + kControlsCardSeconds;
    controlsCardShown = true;
}

void FPSInputController::Fire() {
    Invoke("late", 1.0f);
    if (gunHanddle) gunHanddle->Shoot();
}

void FPSInputController::Update() {
    const bool scoped = Settings().GetInt(keys::GunSelect) == kScopedRifle;
    if (Input().touchCount() > 0) {
        touchSeen = true;
        controlsCardUntil_ = -1.0f;
        TouchStep(scoped);
    } else {
        if (Input().anyKeyDown()) controlsCardUntil_ = -1.0f;
        MouseStep(scoped);
    }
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
    // A pause freed the mouse; a click back into the game takes it again.
    if (in.GetMouseButtonDown(0) && !tg::CursorLocked(engine())) {
        tg::SetCursorLocked(engine(), true);
        tg::SetCursorVisible(engine(), false);
    }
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

tg::Rect FPSInputController::ZoomSliderRect(float W, float H) {
    // Left of the lens with a gap: on a 16:9 screen a fifth of the width; narrower screens leave less room.
    const float lensLeft = W / 2 - kScopeLensRadius * H / 2;
    return {0.025f * W, 0.4f * H, std::fmax(0.0f, std::fmin(0.2f * W, lensLeft - 0.04f * W)), 0.35f * H};
}

void FPSInputController::OnGUI() {
    if (ScoreShared::isPausee) return;
    tg::GUI::skin = guikin.get();
    const bool scoped = Settings().GetInt(keys::GunSelect) == kScopedRifle;
    if (scoped && slider) {
        const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
        GunShared::SliderValue = tg::GUI::VerticalSlider(ZoomSliderRect(W, H), GunShared::SliderValue, 3.0f, 0.0f);
    }
    DrawControlsCard();
    // Touch controls show once the player has touched the screen; with mouse and keyboard they would
    // only hide the view.
    if (!touchSeen) return;
    tg::Engine& e = engine();
    for (int pass = 0; pass < 2; ++pass) {
        touchMove.Draw(e);
        touchAim.Draw(e);
        touchShoot.Draw(e);
        if (scoped) touchZoom.Draw(e);
    }
}

void FPSInputController::DrawControlsCard() {
    if (controlsCardUntil_ < 0.0f || Time().realtimeSinceStartup >= controlsCardUntil_) return;
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    static tg::GUIStyle card = [] {
        tg::GUIStyle s = tg::GUISkin::Default().box;
        s.normal.background = tg::Color(0.05f, 0.06f, 0.05f, 0.82f);
        s.normal.textColor = tg::Color(0.97f, 0.95f, 0.9f, 1.0f);
        s.alignment = tg::TextAnchor::MiddleCenter;
        s.wordWrap = true;
        return s;
    }();
    card.fontSize = std::max(12, static_cast<int>(H / 30));
    // Along the bottom, clear of the view the hunter aims through; on the skin's soft board when it has one.
    // On a screen narrower than 16:9 it keeps its 16:9 width (up to most of the screen), so its lines stay whole.
    const float width = std::max(0.56f * W, std::min(0.96f * W, 0.56f * 16.0f / 9.0f * H));
    const tg::Rect where{(W - width) / 2, 0.85f * H, width, 0.12f * H};
    tg::GUISkin* skin = guikin.get();
    if (skin && !skin->customStyles.empty()) tg::GUI::Box(where, kControlsCardText, skin->Custom(0));
    else tg::GUI::Box(where, kControlsCardText, card);
}

}  // namespace game
