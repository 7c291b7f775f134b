#pragma once
// Water surfaces.
//   WavingAnimation Script  drifts its material's "_WaveAndDistance" x and y by random steps scaled by w.
//   WaterMovement           slides its texture back and forth over the game clock, sets its opacity and
//                           texture scale.
//   ChangeWater             a tap (any key, button or touch going down) shows the next of `waters`.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class WavingAnimation_Script : public tg::Behaviour {
public:
    void Update() override;
};

class WaterMovement : public tg::Behaviour {
public:
    float speed = 0.7f;
    float alpha = 0.5f;
    float waveScale = 3.0f;
    void fields(tg::Fields& f) override;
    void Update() override;
};

class ChangeWater : public tg::Behaviour {
public:
    std::vector<tg::Ref<tg::GameObject>> waters;
    int currentIndex = 0;
    void fields(tg::Fields& f) override;
    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace game
