#pragma once
// One on-screen touch zone: a rectangle in GUI pixels (origin top-left, y down) with an optional background
// and knob image. Plain data owned by the component that holds it (a field of FPSInputController or
// MouseLooking); the scene fills it. Queries read the touches of the current frame and may be called in any
// phase after input (normally the owner's Update); Draw is for the GUI pass only.
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

// Where a zone sits. Only TopRight, MiddleRight and BottomRight carry a preset rectangle; the others keep
// the scene's AreaTouch.
enum class TouchPosition : int {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    TopLeft = 3,
    TopRight = 4,
    MiddleLeft = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

class TouchScreenVal {
public:
    int touchID = -1;  // finger tracked by a drag zone; -1 none
    TouchPosition Position = TouchPosition::Middle;
    tg::Rect AreaTouch;                    // GUI pixels
    tg::Vector2 controllerPositionTemp;    // reference finger position, GUI pixels
    tg::Vector2 controllerPositionNext;    // current finger position, GUI pixels
    tg::Asset<tg::Texture> ImgBG;          // drawn stretched over AreaTouch
    tg::Asset<tg::Texture> ImgButton;      // knob, drawn at buttonPosition
    tg::Vector2 buttonPosition;            // knob centre, GUI pixels
    tg::Vector2 buttonPositionInitial;     // knob rest position, GUI pixels

    void fields(tg::Fields& f);

    // Applies the Position preset for a screen of width x height pixels, then puts the knob's rest point at
    // (0.8 W, zone centre height). The owner runs it when it is created and Draw runs it every GUI pass.
    void Initial(int width, int height);

    // True if a touch in phase began or stationary lies inside the zone.
    bool OnTouchPress(tg::Engine& engine);
    // True if a touch in phase ended or cancelled lies inside the zone.
    bool OnTouchRelease(tg::Engine& engine);
    // Virtual stick: unit direction from where the stick was grabbed to the finger (y up), or (0, 0).
    tg::Vector2 OnTouchDirection(tg::Engine& engine, bool fixdrag);
    // Drag tracker for one finger: its movement in GUI pixels (y down); with fixdrag, since the last call.
    tg::Vector2 OnDragDirection(tg::Engine& engine, bool fixdrag);
    // GUI pass only: refreshes the preset for the current screen size and draws background and knob.
    void Draw(tg::Engine& engine);

    // Inclusive on every edge. `gui` is a GUI point (y down).
    bool Contains(tg::Vector2 gui) const;

private:
    void ResetKnob() { buttonPosition = buttonPositionInitial; }
};

}  // namespace game
