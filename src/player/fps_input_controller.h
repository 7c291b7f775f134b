#pragma once
// Turns the player's input into commands for the look controller (FPSController on the same object) and
// the weapon holder (ChangeWeapon on the same object), and draws the on-screen controls. With a finger on
// the screen the four touch zones drive it; with none, mouse and keyboard do (and the score display's pause
// flag stops them). Owns the class-wide flags attack (level alarm, set by `late` one second after any fire
// command) and slider (zoom slider shown).
#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "player/change_weapon.h"
#include "player/fps_controller.h"
#include "player/touch_screen_val.h"
#include "shared/shared_state.h"

namespace game {

class FPSInputController : public tg::Behaviour, public FPSInputControllerShared {
public:
    tg::Ref<ChangeWeapon> gunHanddle;  // found on this object when created
    tg::Ref<FPSController> FPSmotor;   // found on this object when created
    TouchScreenVal touchMove;
    TouchScreenVal touchAim;
    TouchScreenVal touchShoot;
    TouchScreenVal touchZoom;          // scoped rifle only
    float TouchSensMult = 0.05f;       // look input per pixel of finger drag
    tg::Asset<tg::GUISkin> guikin;     // skin of the zoom slider

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Raises the level alarm (called by name one second after each fire command).
    void late() { attack = true; }

    // How long the controls card stays up at most (real seconds; any key or button closes it sooner).
    static constexpr float kControlsCardSeconds = 8.0f;
    static constexpr const char* kControlsCardText =
        "MOUSE aim    LEFT BUTTON fire    RIGHT BUTTON scope\nSHIFT or SPACE hold breath    R reload    ESC pause";

    // The scope picture's lens (textures/scope_overlay.json, drawn cropped at the screen's height): its
    // radius over half the screen height.
    static constexpr float kScopeLensRadius = 0.92f;
    // Where the scope's zoom slider goes: left of the lens on any screen shape.
    static tg::Rect ZoomSliderRect(float screenWidth, float screenHeight);

private:
    void DrawControlsCard();
    float controlsCardUntil_ = -1.0f;  // real time the card goes, -1: not shown

    void TouchStep(bool scoped);
    void HoldStill();  // no look, no move (the score display's pause)
    void MouseStep(bool scoped);
    void Fire();
};

}  // namespace game
