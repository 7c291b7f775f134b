#pragma once
// Props that face something.
//   LookAtCamera   faces the main camera (or `lookAtCamera`): once when it first runs, or every frame.
//   SmoothLookAt1  faces `target` at once after every per-frame update; its own rigid body (if any) is kept
//                  from turning it back.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace tg {
class Fields;
}

namespace game {

class LookAtCamera : public tg::Behaviour {
public:
    tg::Ref<tg::Camera> lookAtCamera;
    bool lookOnlyOnAwake = false;
    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void Face();
};

class SmoothLookAt1 : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> target;
    void fields(tg::Fields& f) override;
    void Start() override;
    void LateUpdate() override;
};

// Plays the attack state of its object's animation at half speed.
class Animation : public tg::Behaviour {
public:
    void Update() override;
};

}  // namespace game
