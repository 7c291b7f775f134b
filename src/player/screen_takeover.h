#pragma once
// Takes the screen for a cinematic and hands it back. Taking it switches off every camera and audio
// listener that is on (but the cinematic's own) and the player's input controllers, clearing the look and
// move input they left, so the view does not drift and no shot is fired behind the film. Everything it
// switched off is remembered by reference and switched back on when the screen is given back; objects
// removed in the meantime are skipped. Main thread, any per-frame or physics-step call.
// One cinematic at a time: AnyTaken() tells the others (the free camera, the bullet-cam spawner) to keep
// out while a take-over is held.
#include <vector>

#include "platform/core/ref.h"

namespace tg {
class AudioListener;
class Camera;
class Engine;
}

namespace game {

class FPSInputController;

class ScreenTakeover {
public:
    ScreenTakeover() = default;
    ScreenTakeover(const ScreenTakeover&) = delete;
    ScreenTakeover& operator=(const ScreenTakeover&) = delete;
    ~ScreenTakeover();

    // True while any take-over is held (in any engine of this program).
    static bool AnyTaken() { return held_ > 0; }

    // Takes the screen, keeping `ownCamera` and `ownListener` (either may be null) untouched. Does
    // nothing while already taken, so a restarted shot keeps what the first take-over saved.
    void Take(tg::Engine& engine, tg::Camera* ownCamera, tg::AudioListener* ownListener);
    // While taken: cameras switched on by anything else since are switched off again (and given back
    // later).
    void HoldCameras(tg::Engine& engine, tg::Camera* ownCamera);
    // While taken: input controllers switched back on by anything else (a pause panel's resume) are
    // switched off again.
    void HoldInput(tg::Engine& engine);
    // Switches back on everything the take-over switched off that still exists. Nothing while not taken.
    void Give();

    bool taken() const { return taken_; }

private:
    void SwitchOffCameras(tg::Engine& engine, tg::Camera* ownCamera);
    void SwitchOffInput(tg::Engine& engine);

    static inline int held_ = 0;
    bool taken_ = false;
    std::vector<tg::Ref<tg::Camera>> cameras_;
    std::vector<tg::Ref<tg::AudioListener>> listeners_;
    std::vector<tg::Ref<FPSInputController>> inputs_;
};

}  // namespace game
