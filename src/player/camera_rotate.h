#pragma once
// A showcase orbit: each frame the object turns to look at `target`, then slides sideways along its own
// right axis, so it circles the target. Game time.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
class GameObject;
}

namespace game {

class Camera_Rotate : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> target;  // what the camera looks at; none: it stands still
    int speed = 0;                   // sideways speed, world units per second

    void fields(tg::Fields& f) override;
    void Update() override;
};

}  // namespace game
