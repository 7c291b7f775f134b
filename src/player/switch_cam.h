#pragma once
// A level's opening shot: the intro camera shows first; 15 s of game time later (or at once when the
// player taps, clicks or presses a key) the playing camera, the level timer and the player's controls
// come on and the intro camera goes off. The switch happens once: it is scheduled once, not every frame,
// so it can never switch the controls and the timer back on later (over an end screen, say).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
class GameObject;
}

namespace game {

class SwitchCam : public tg::Behaviour {
public:
    static constexpr float kIntroSeconds = 15.0f;

    tg::Ref<tg::GameObject> cam1;    // intro camera
    tg::Ref<tg::GameObject> cam2;    // playing camera
    tg::Ref<tg::GameObject> script;  // the player's controls, off during the intro
    tg::Ref<tg::GameObject> Timer;   // the level timer, off during the intro

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;
    void Update() override;  // the tap that skips the intro

    // Ends the intro (once; later calls do nothing).
    void change();
    bool switched() const { return switched_; }

private:
    bool Tapped();
    bool switched_ = false;
};

}  // namespace game
