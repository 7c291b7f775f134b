/*
 * Turns the current frame's touches into a press, a release, a stick direction or a drag for one
 * rectangle. Each of these queries first puts the knob back at its rest point, and the stick and
 * drag queries then move it to the finger, so the last query before Draw decides where the knob
 * shows. Between frames the stick and the drag rely on controllerPositionTemp, the drag also on
 * touchID, so one zone should serve only one of the two.
 */
#include "player/touch_screen_val.h"

#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace game {

namespace {
// Touch y counts up from the bottom edge, GUI y down from the top: on a 720 high screen a touch at
// y = 100 becomes 620.
tg::Vector2 GuiPoint(const tg::Touch& t, int screenHeight) {
    return {t.position.x, static_cast<float>(screenHeight) - t.position.y};
}
}  // namespace

void TouchScreenVal::fields(tg::Fields& f) {
    f("touchID", touchID);
    f.Enum("Position", Position,
           {"Top", "Middle", "Bottom", "TopLeft", "TopRight", "MiddleLeft", "MiddleRight", "BottomLeft",
            "BottomRight"});
    f("AreaTouch", AreaTouch);
    f("controllerPositionTemp", controllerPositionTemp);
    f("controllerPositionNext", controllerPositionNext);
    f("ImgBG", ImgBG);
    f("ImgButton", ImgButton);
    f("buttonPosition", buttonPosition);
    f("buttonPositionInitial", buttonPositionInitial);
}

void TouchScreenVal::Initial(int width, int height) {
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    // These are GUI rectangles, so a large y is low on the screen: at 1280 x 720 TopRight spans x
    // 1049.6 to 1273.6 and y 536.4 to 716.4.
    switch (Position) {
        case TouchPosition::TopRight: AreaTouch = {0.82f * W, 0.745f * H, 0.175f * W, 0.25f * H}; break;
        case TouchPosition::MiddleRight: AreaTouch = {0.01f * W, 0.75f * H, 0.15f * W, 0.225f * H}; break;
        case TouchPosition::BottomRight: AreaTouch = {0.0f, 0.0f, W, 0.74f * H}; break;
        default: break;
    }
    buttonPositionInitial = {0.8f * W, AreaTouch.y + AreaTouch.height * 0.5f};
}

bool TouchScreenVal::Contains(tg::Vector2 p) const {
    return AreaTouch.xMin() <= p.x && p.x <= AreaTouch.xMax() && AreaTouch.yMin() <= p.y &&
           p.y <= AreaTouch.yMax();
}

bool TouchScreenVal::OnTouchPress(tg::Engine& engine) {
    ResetKnob();
    const int H = engine.info().screenHeight;
    bool pressed = false;
    // A finger resting in the zone counts in every such frame, so holding it still keeps the
    // result true.
    for (const tg::Touch& t : engine.input().touches)
        if ((t.phase == tg::TouchPhase::Began || t.phase == tg::TouchPhase::Stationary) &&
            Contains(GuiPoint(t, H)))
            pressed = true;
    return pressed;
}

// Only the place where the finger lifts matters: a touch that began outside and ends inside
// counts.
bool TouchScreenVal::OnTouchRelease(tg::Engine& engine) {
    ResetKnob();
    const int H = engine.info().screenHeight;
    bool released = false;
    for (const tg::Touch& t : engine.input().touches)
        if ((t.phase == tg::TouchPhase::Ended || t.phase == tg::TouchPhase::Canceled) &&
            Contains(GuiPoint(t, H)))
            released = true;
    return released;
}

// Adds up the offsets of all fingers in the zone from one shared grab point, then keeps only the
// direction. Grabbed at (200, 600) with the finger now at (230, 560), the offset is (30, -40), the
// sum (30, 40) and the result (0.6, 0.8).
tg::Vector2 TouchScreenVal::OnTouchDirection(tg::Engine& engine, bool fixdrag) {
    ResetKnob();
    const int H = engine.info().screenHeight;
    tg::Vector2 sum;
    for (const tg::Touch& t : engine.input().touches) {
        const tg::Vector2 p = GuiPoint(t, H);
        if (!Contains(p)) continue;
        controllerPositionNext = p;
        if (t.phase == tg::TouchPhase::Began) {
            controllerPositionTemp = p;  // the stick is grabbed here
        } else {
            const tg::Vector2 d = p - controllerPositionTemp;
            sum.x += d.x;
            sum.y -= d.y;  // GUI y runs down, the stick's runs up
            // The grab point follows halfway on each call: an offset of 100 px leaves 50, then 25
            // if the finger rests, still in the same direction.
            if (fixdrag) controllerPositionTemp = controllerPositionTemp + (p - controllerPositionTemp) * 0.5f;
        }
        buttonPosition = p;
    }
    return sum.normalized();
}

tg::Vector2 TouchScreenVal::OnDragDirection(tg::Engine& engine, bool fixdrag) {
    ResetKnob();
    const int H = engine.info().screenHeight;
    tg::Vector2 result;
    for (const tg::Touch& t : engine.input().touches) {
        const tg::Vector2 p = GuiPoint(t, H);
        if (!Contains(p)) {
            // A finger that leaves the zone is let go. If it returns it is taken afresh at the
            // point of entry, so its path outside is not counted as movement.
            if (t.fingerId == touchID) touchID = -1;
            continue;
        }
        if (touchID == -1) {
            // Any phase: a finger sliding in from outside is taken as well as a new one.
            controllerPositionNext = p;
            controllerPositionTemp = p;
            touchID = t.fingerId;
            buttonPosition = p;
        } else if (t.fingerId == touchID) {
            controllerPositionNext = p;
            result = p - controllerPositionTemp;
            // With the finger at x = 300, 310, 325 on successive calls this gives 0, 10, 15;
            // without fixdrag the reference stays at 300 and gives 0, 10, 25.
            if (fixdrag) controllerPositionTemp = p;
            buttonPosition = p;
        } else {
            continue;  // another finger is tracked
        }
        // A cancelled touch lets go too, so a later finger reusing the id does not jump.
        if (t.fingerId == touchID && (t.phase == tg::TouchPhase::Ended || t.phase == tg::TouchPhase::Canceled))
            touchID = -1;
    }
    return result;
}

void TouchScreenVal::Draw(tg::Engine& engine) {
    const int W = engine.info().screenWidth, H = engine.info().screenHeight;
    Initial(W, H);
    buttonPositionInitial =
        tg::Vector2::Lerp(buttonPositionInitial, AreaTouch.center(), 3.0f * engine.time().deltaTime);
    if (ImgBG) tg::GUI::DrawTexture(AreaTouch, ImgBG.get());
    if (ImgButton) {
        // The knob is a square half as wide as the zone, centred on buttonPosition: a 224 px wide
        // zone gives a 112 px knob starting 56 px left of and above that point.
        const float side = AreaTouch.width * 0.5f;
        tg::GUI::DrawTexture({buttonPosition.x - side * 0.5f, buttonPosition.y - side * 0.5f, side, side},
                             ImgButton.get());
    }
}

}  // namespace game
