#pragma once
// Level ambience: four ambient sound objects switched on a fixed 33-second pattern, and a hurry-up sound
// switched on once the level's clock runs low. Each sound is audible while its object is active.
//
// The hurry-up thresholds belong to the level controllers (TimerClass3 at 25 s … TimerClass8 at 45 s); the
// clock watched is the one of the controller that runs in this scene. A scene without one of them never
// starts the hurry-up sound, and a controller that has not started yet is not read.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class Sounds : public tg::Behaviour {
public:
    float soundTime = 0.0f;  // game seconds into the current cycle
    tg::Ref<tg::GameObject> sound;
    tg::Ref<tg::GameObject> sound1;
    tg::Ref<tg::GameObject> sound2;
    tg::Ref<tg::GameObject> sound3;
    tg::Ref<tg::GameObject> soundMenu;  // the hurry-up sound

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

    // The hurry-up threshold of a controller type, in seconds on its clock; negative for a type without one.
    static float HurryUpThreshold(std::string_view controllerType);

private:
    void SwitchCycle(float t);
    void TestHurryUp();
    tg::Ref<tg::Behaviour> controller_;  // the level controller of this scene that has a threshold
    const float* controllerClock_ = nullptr;
    float threshold_ = -1.0f;
};

}  // namespace game
