#pragma once
// The rig camera of the bullet cam (a child camera of the ActionCamBullet object). At its first run it
// takes the screen (the player's cameras, listeners and input controllers, kept by reference) and shows
// its own view; it orbits the frozen bullet on request; KillCam gives everything back, with the time scale
// at exactly 1 and the physics step the bullet cam found, and removes the rig. Removed early (a scene
// load), it gives everything back all the same.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "player/screen_takeover.h"

namespace tg {
class Camera;
class Fields;
class GameObject;
}

namespace game {

class ActionCam : public tg::Behaviour {
public:
    tg::Ref<tg::Camera> FPSCam;   // the camera of "FPSCamera", or none
    tg::Ref<tg::Camera> gunView;  // the camera of "GunView", or none
    bool FPSCamVal = false;       // saved on/off state of FPSCam
    bool gunViewVal = false;      // saved on/off state of gunView
    float distance = 0.0f;        // orbit progress
    bool rotate = false;          // the orbit runs
    float rotDist = 0.05f;        // orbit progress per physics step

    void fields(tg::Fields& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;     // keeps the player's controls off while the rig runs
    void OnDestroy() override;  // a rig removed early still gives everything back

    void SetRotate(bool rot) { rotate = rot; }
    void Rotate();
    // Ends the bullet cam; `style` is the closing camera (or none).
    void KillCam(tg::GameObject* style);
    bool ended() const { return ended_; }

private:
    void GiveBack();
    ScreenTakeover takeover_;
    float normalStep_ = 0.02f;
    bool ended_ = false;
};

}  // namespace game
