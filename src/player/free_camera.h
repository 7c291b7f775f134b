#pragma once
// A desktop viewing aid, off until F2 is pressed: while on, the movement keys move the object (faster with
// left Shift) without turning it. When the object carries a camera, switching on takes the screen from
// the player (cameras, listeners and controls, so the keys do not also walk the hunter) and switching off
// hands it back. It never switches on while another cinematic holds the screen. Real time, so it moves
// at the same speed in slow motion. At its first run it leaves whatever it was placed under (a director
// that moves its object, say) and stays where it is.
#include "player/screen_takeover.h"
#include "platform/core/component.h"

namespace tg {
class Fields;
}

namespace game {

class FreeCamera : public tg::Behaviour {
public:
    float Speed = 10.0f;  // world units per second

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;  // and so on removal: the screen goes back

    void Toggle();
    bool on() const { return on_; }

private:
    void Move();
    bool on_ = false;
    ScreenTakeover takeover_;
};

}  // namespace game
