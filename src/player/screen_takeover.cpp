/*
 * Switches off other cameras, listeners and player input while one owner holds the screen, then
 * puts back what it switched off. Take lists each enabled component before disabling it, and Give
 * works from those lists. HoldCameras and HoldInput repeat the sweep during the hold, adding to
 * the same lists. The flag taken_ pairs each rise of held_ with one fall, in Give or the
 * destructor.
 */
#include "player/screen_takeover.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "player/fps_controller.h"
#include "player/fps_input_controller.h"

namespace game {

namespace {

// A component switched on again during the hold is found by a later sweep, so duplicates are kept
// out.
template <class T> void Remember(std::vector<tg::Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}

}  // namespace

// A component removed with its take-over held: its engine may be going away, so only the count is fixed.
ScreenTakeover::~ScreenTakeover() {
    if (taken_) --held_;
}

void ScreenTakeover::Take(tg::Engine& engine, tg::Camera* ownCamera, tg::AudioListener* ownListener) {
    // A second Take would clear the lists and lose what Give has to restore.
    if (taken_) return;
    taken_ = true;
    ++held_;
    cameras_.clear();
    listeners_.clear();
    inputs_.clear();
    SwitchOffCameras(engine, ownCamera);
    for (tg::AudioListener* l : engine.FindObjectsOfType<tg::AudioListener>()) {
        if (l == ownListener || !l->enabled) continue;
        Remember(listeners_, l);
        l->enabled = false;
    }
    SwitchOffInput(engine);
}

void ScreenTakeover::HoldCameras(tg::Engine& engine, tg::Camera* ownCamera) {
    // Outside a hold, a camera switched off here would stay off: Give returns early and the next
    // Take clears the list.
    if (taken_) SwitchOffCameras(engine, ownCamera);
}

void ScreenTakeover::HoldInput(tg::Engine& engine) {
    if (taken_) SwitchOffInput(engine);
}

void ScreenTakeover::SwitchOffCameras(tg::Engine& engine, tg::Camera* ownCamera) {
    for (tg::Camera* c : engine.FindObjectsOfType<tg::Camera>()) {
        // Cameras already off are not listed, so Give does not switch them on.
        if (c == ownCamera || !c->enabled) continue;
        Remember(cameras_, c);
        c->enabled = false;
    }
}

void ScreenTakeover::SwitchOffInput(tg::Engine& engine) {
    for (FPSInputController* input : engine.FindObjectsOfType<FPSInputController>()) {
        if (!input->enabled) continue;
        Remember(inputs_, input);
        input->enabled = false;
        // What it last wrote would keep turning and walking the rig behind the film.
        if (FPSController* look = input->FPSmotor.get()) {
            look->mouseDirection = {0.0f, 0.0f};
            look->Move({0.0f, 0.0f, 0.0f});
        }
    }
}

void ScreenTakeover::Give() {
    if (!taken_) return;
    taken_ = false;
    --held_;
    for (auto& c : cameras_)
        if (c) c->enabled = true;
    for (auto& l : listeners_)
        if (l) l->enabled = true;
    for (auto& i : inputs_)
        if (i) i->enabled = true;
    cameras_.clear();
    listeners_.clear();
    inputs_.clear();
}

}  // namespace game
