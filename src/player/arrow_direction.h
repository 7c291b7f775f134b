#pragma once
// A 3D arrow that turns smoothly towards the current objective: target[stored "Objectives"], up axis world
// up, by spherical interpolation with factor rotationSpeed x frame time. An empty list or an objective past
// its end leaves the arrow where it points (one log line).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class ArrowDirection : public tg::Behaviour {
public:
    std::vector<tg::Ref<tg::GameObject>> target;
    float rotationSpeed = 0.0f;  // interpolation factor per second

    void fields(tg::Fields& f) override;
    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace game
